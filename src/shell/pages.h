// Cuts a long text into pages.
#pragma once

#include <functional>
#include <string>

struct Pages {
  std::string first;
  std::string rest;  ///< empty when the whole text fits
};

/// The longest beginning that `fits`, ended between words and never inside a tag. A colour goes on over the cut.
Pages cut_first_page(const std::string& text, const std::function<bool(const std::string&)>& fits);
