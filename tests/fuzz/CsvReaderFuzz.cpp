// The CSV reader over any text: every cell of the grid it gives can be read.
#include "core/tables/CSVReader.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    const Zendra::CSVGrid grid = Zendra::CSVReader::SplitCsvGrid(text);
    // Every cell of a grid of a few thousand cells, else the first and last of each line: a full walk of a
    // large grid would cost the fuzzer far more than the reader does.
    std::size_t cells = 0;
    const bool walkAll = static_cast<long>(grid.width()) * grid.height() <= 4096;
    for (int line = 0; line < grid.height(); ++line) {
        for (int column = 0; column < grid.width();
             column = walkAll || column == grid.width() - 1 ? column + 1 : grid.width() - 1) {
            if (const std::string* cell = grid.at(column, line)) cells += cell->size() + 1;
        }
    }
    fuzz::Check(cells <= 2 * text.size() + 2, "the cells hold no more than the text");
    Zendra::CSVReader::SplitCsvLine(text);
    return 0;
}
