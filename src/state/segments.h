// A line of text in which persons' names stay names, so that a screen can make buttons of them:
//
//   Segments line{date + af("eventt450"), Name(p.id), af("eventt451"), dns::repros(type, c0, c1)};
//   if (refused) line.add(Name(judge), af("eventt460"));
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// Stands for a person's name, which is looked up when the line is shown. An unknown id shows nothing.
struct Name {
  explicit Name(int person_id) : id(person_id) {}
  int id;
};

/// A run of text or a name. No text is ever taken for a name, whatever it says.
struct Segment {
  Segment(std::string run) : text(std::move(run)) {}
  Segment(const char* run) : text(run) {}
  Segment(Name name) : id(name.id), is_name(true) {}
  bool operator==(const Segment&) const = default;

  std::string text;  ///< empty for a name
  int id = -1;       ///< the person named
  bool is_name = false;
};

class Segments;

template <class T>
concept SegmentPart = std::same_as<std::remove_cvref_t<T>, Segments> || std::constructible_from<Segment, T>;

class Segments {
 public:
  Segments() = default;

  /// From texts, names and other lines, in order. A lone text is a line too.
  template <SegmentPart... Parts>
  requires(sizeof...(Parts) > 1 || (!std::same_as<std::remove_cvref_t<Parts>, Segments> && ...))
      Segments(Parts&&... parts) {
    add(std::forward<Parts>(parts)...);
  }

  template <SegmentPart... Parts>
  Segments& add(Parts&&... parts) {
    (append(std::forward<Parts>(parts)), ...);
    return *this;
  }
  Segments& operator+=(Segments more) { return add(std::move(more)); }

  /// Throws for an index outside the line.
  const Segment& operator[](int index) const { return parts_.at(static_cast<std::size_t>(index)); }
  int size() const { return static_cast<int>(parts_.size()); }
  bool empty() const { return parts_.empty(); }
  auto begin() const { return parts_.begin(); }
  auto end() const { return parts_.end(); }
  bool operator==(const Segments&) const = default;

 private:
  template <class Part>
  void append(Part&& part) {
    if constexpr (std::same_as<std::remove_cvref_t<Part>, Segments>) {
      parts_.insert(parts_.end(), part.parts_.begin(), part.parts_.end());
    } else {
      parts_.emplace_back(std::forward<Part>(part));
    }
  }

  std::vector<Segment> parts_;
};
