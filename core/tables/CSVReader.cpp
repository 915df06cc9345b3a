#include "core/tables/CSVReader.h"

#include <algorithm>
#include <utility>

namespace Zendra {

namespace {

bool EndsField(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// A quoted field starting at the quote at `start`: one or more characters, each any character but a
// quote or a pair of quotes, then a closing quote. Where the line ends before a lone closing quote,
// the field ends instead at the last pair that has something before it, whose first quote closes it.
// On success sets the field's text (pairs still doubled) and the position after the closing quote.
bool MatchQuoted(std::string_view line, std::size_t start, std::string_view& field, std::size_t& next) {
    std::size_t i = start + 1;
    std::size_t steps = 0;
    std::size_t lastPair = std::string_view::npos;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
            ++steps;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            if (steps > 0) lastPair = i;
            i += 2;
            ++steps;
        } else {
            if (steps == 0) return false;
            field = line.substr(start + 1, i - start - 1);
            next = i + 1;
            return true;
        }
    }
    if (lastPair == std::string_view::npos) return false;
    field = line.substr(start + 1, lastPair - start - 1);
    next = lastPair + 1;
    return true;
}

void ReplaceDoubledQuotes(std::string& text) {
    std::size_t at = text.find("\"\"");
    if (at == std::string::npos) return;
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find("\"\"", from)) {
        result.append(text, from, at - from);
        result += '"';
        from = at + 2;
    }
    result.append(text, from, std::string::npos);
    text = std::move(result);
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        char c = line[pos];
        if (EndsField(c)) {
            // An empty field; it takes a comma with it, and past a CR or LF the search steps on by one.
            fields.emplace_back();
            ++pos;
            continue;
        }
        std::string_view field;
        std::size_t next = 0;
        if (c == '"' && MatchQuoted(line, pos, field, next)) {
            pos = next;
        } else {
            std::size_t end = pos;
            while (end < line.size() && !EndsField(line[end])) ++end;
            field = line.substr(pos, end - pos);
            pos = end;
        }
        fields.emplace_back(field);
        if (pos < line.size() && line[pos] == ',') ++pos;
    }
    return fields;
}

CSVGrid::CSVGrid(std::vector<std::vector<std::string>> lines) : m_lines(std::move(lines)) {
    std::size_t width = 0;
    for (auto& fields : m_lines) width = std::max(width, fields.size());
    m_width = static_cast<int>(width);
}

const std::string* CSVGrid::at(int column, int line) const {
    if (column < 0 || column >= m_width || line < 0 || line >= height())
        throw std::out_of_range("CSV cell [" + std::to_string(column) + ", " + std::to_string(line) +
                                "] outside a grid of " + std::to_string(m_width) + " x " +
                                std::to_string(height()));
    const auto& fields = m_lines[static_cast<std::size_t>(line)];
    return static_cast<std::size_t>(column) < fields.size() ? &fields[static_cast<std::size_t>(column)]
                                                            : nullptr;
}

CSVGrid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    std::size_t from = 0;
    while (true) {
        std::size_t lf = text.find('\n', from);
        auto lineText = text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
        lines.push_back(SplitCsvLine(lineText));
        for (auto& field : lines.back()) ReplaceDoubledQuotes(field);
        if (lf == std::string_view::npos) break;
        from = lf + 1;
    }
    return CSVGrid(std::move(lines));
}

}  // namespace Zendra
