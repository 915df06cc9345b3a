#pragma once
// Splits comma-separated text into a grid of cells. Lines are cut at LF only (a CR stays with its line
// and ends it with an empty field); a field is quoted ("a,b") or a plain run of characters; a doubled
// quote stands for one quote in every cell.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zendra {

// Cells indexed [column, line]: width is the most fields on any line, height the number of lines.
// A cell that no field filled holds no text at all (nullptr), which differs from an empty text.
class CSVGrid {
public:
    CSVGrid() = default;
    explicit CSVGrid(std::vector<std::vector<std::string>> lines);

    int width() const { return m_width; }
    int height() const { return static_cast<int>(m_lines.size()); }

    // A column or line outside the grid throws std::out_of_range.
    const std::string* at(int column, int line) const;

private:
    // Each line keeps only the fields it had, so a short line costs nothing for the widest one.
    std::vector<std::vector<std::string>> m_lines;
    int m_width = 0;
};

class CSVReader {
public:
    static CSVGrid SplitCsvGrid(std::string_view text);
    // The fields of one line, in order. Fields are not trimmed; a comma at the very end of a line adds
    // no field, a CR adds an empty one, an empty line has none.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace Zendra
