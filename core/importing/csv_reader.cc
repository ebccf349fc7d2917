/*
 * Splits CSV text in one pass. The flag `quoted` decides whether commas and line ends are data,
 * `field` and `row` collect the current cell and line, and endRow drops lines whose cells are all
 * whitespace.
 */
#include "core/importing/csv_reader.h"

namespace tarvolen::importing {

namespace {

bool isBlankText(const std::string& s) {
  for (char c : s) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

void endRow(std::vector<CsvRow>& rows, CsvRow& row) {
  bool blank = true;
  for (const std::string& f : row) blank = blank && isBlankText(f);
  if (!blank) rows.push_back(std::move(row));
  row.clear();
}

}  // namespace

std::vector<CsvRow> parseCsv(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  bool quoted = false;
  // Whether the current row has begun (so a final row without a line end counts).
  bool pending = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    // A quote opens quoted mode even in mid-field, and text after a closing quote is appended too,
    // so a"b,c"d gives the single field ab,cd.
    if (c == '"') {
      quoted = true;
      pending = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      pending = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(std::move(field));
      field.clear();
      endRow(rows, row);
      pending = false;
    } else {
      field += c;
      pending = true;
    }
  }
  // A text ending in a line end has pending false here, so no empty last row is added. An unclosed
  // quote simply ends its field at the end of the text.
  if (pending) {
    row.push_back(std::move(field));
    endRow(rows, row);
  }
  return rows;
}

}  // namespace tarvolen::importing
