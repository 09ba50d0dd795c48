/*
 * Instantiates `List<int>` whole and renders records as text.
 */
#include "core/record.h"

template class List<int>;

std::string to_string(const Record& record) {
  std::string text = "[";
  for (const int value : record) {
    // Only the first number finds `text` still "[".
    if (text.size() > 1) text += ',';
    text += std::to_string(value);
  }
  return text + "]";
}
