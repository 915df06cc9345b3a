#pragma once
// The headless hands run of the program as a test reads it: the progress it prints after each save and
// at the end, and a run to its end with its output lines, its standard error and its exit status.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ChildProcess.h"

namespace testing_support {

// The player's progress as the program prints it: after each completed save, and at the end of a run.
struct Progress {
    int level = 0;
    std::int64_t money = 0;
    int wins = 0;
    int losses = 0;

    int played() const { return wins + losses; }
    bool operator==(const Progress&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "level " << p.level << ", money " << p.money << ", record " << p.wins << "-" << p.losses;
}

inline std::optional<Progress> SavedLine(const std::string& line) {
    static const std::regex saved(R"(^saved: level (\d+), money (-?\d+), record (\d+)-(\d+)$)");
    std::smatch m;
    if (!std::regex_match(line, m, saved)) return std::nullopt;
    return Progress{std::stoi(m[1]), std::stoll(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// A run of the program to its end.
struct FinishedRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;

    // The progress of its closing lines ("level ..., money ..., opponent ..." and "record: ..."); none
    // when it printed none.
    std::optional<Progress> Final() const {
        static const std::regex levelLine(R"(^level (\d+), money (-?\d+), opponent (-?\d+)$)");
        static const std::regex recordLine(R"(^record: (\d+) wins, (\d+) losses.*$)");
        std::optional<Progress> progress;
        bool record = false;
        for (const std::string& line : lines) {
            std::smatch m;
            if (std::regex_match(line, m, levelLine)) {
                progress.emplace();
                progress->level = std::stoi(m[1]);
                progress->money = std::stoll(m[2]);
                record = false;
            } else if (progress && std::regex_match(line, m, recordLine)) {
                progress->wins = std::stoi(m[1]);
                progress->losses = std::stoi(m[2]);
                record = true;
            }
        }
        if (!record) return std::nullopt;
        return progress;
    }
    std::vector<Progress> Saves() const {
        std::vector<Progress> saves;
        for (const std::string& line : lines)
            if (auto saved = SavedLine(line)) saves.push_back(*saved);
        return saves;
    }
};

// Runs the program with `arguments` to its end; its standard error goes through `errorFile`.
inline FinishedRun RunToEnd(const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, const std::string& errorFile,
                            ChildOptions options = {}) {
    options.errorFile = errorFile;
    FinishedRun run;
    {
        ChildProcess child(GOSTOP_PROGRAM, arguments, environment, options);
        EXPECT_TRUE(child.started());
        while (auto line = child.ReadLine()) run.lines.push_back(*line);
        run.status = child.Wait();
    }
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace testing_support
