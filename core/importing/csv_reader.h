#pragma once
// Comma-separated text as rows of fields: double quotes around a field (a
// doubled quote inside stands for one), "," between fields, LF, CR or CRLF
// between rows. One leading byte-order mark is removed; a last field or row
// without a line end still counts; rows whose fields are all blank are dropped.
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen::importing {

using CsvRow = std::vector<std::string>;

std::vector<CsvRow> parseCsv(std::string_view text);

}  // namespace tarvolen::importing
