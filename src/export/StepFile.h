// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small writer of ISO 10303-21 exchange files (the clear-text encoding of STEP), as IFC
// files are written: a header section, then a data section of numbered entity instances
// "#12=IFCBEAM(...);" in the order they were added.
//
// The writer knows nothing of a schema: a caller adds each instance with its upper-case
// entity name and its attribute values, already encoded by the helpers below, and gets
// its instance number back to refer to it. The encodings follow ISO 10303-21:2016:
//  - Text(): a string in apostrophes; an apostrophe and a backslash are doubled and every
//    character beyond 7-bit ASCII (the text is UTF-8) is written as \X2\hhhh\X0\ (UTF-16
//    code units, four hex digits each).
//  - Real(): the shortest decimal that reads back as the same double, always with a
//    decimal point ("3." for three) and an exponent "E" when it needs one, never a
//    locale's comma.
//  - Enum(): ".NAME.", Ref(): "#n", List(): "(a,b)", Unset(): "$", Derived(): "*".
// The output is the same bytes for the same calls: the header carries the time stamp the
// caller gives, never the clock.

#include <string>
#include <string_view>
#include <vector>

namespace qel::step {

std::string Text(std::string_view utf8);
std::string Real(double value);
/// A single-precision value as the shortest decimal of the float (9.81f gives "9.81").
std::string Real(float value);
/// The double nearest the shortest decimal of a float: 9.81f gives 9.81.
double Decimal(float value);
std::string Integer(long long value);
std::string Enum(std::string_view name);
std::string Ref(int instance);
std::string List(const std::vector<std::string>& items);
std::string RefList(const std::vector<int>& instances);
inline std::string Unset() {
  return "$";
}
inline std::string Derived() {
  return "*";
}
/// A typed value in a SELECT attribute: "IFCLABEL('x')".
std::string Typed(std::string_view type, const std::string& value);

/// A 22-character IFC GlobalId (the 128 bits of a hash of `key`, in the base-64 alphabet
/// of IFC, most significant first): the same key gives the same id in every file.
std::string GlobalId(std::string_view key);

struct StepHeader {
  std::string description;  ///< FILE_DESCRIPTION's text, e.g. "ViewDefinition [DesignTransferView]"
  std::string fileName;
  std::string timeStamp;  ///< ISO 8601, e.g. "2027-01-04T00:00:00"
  std::string author, organization, preprocessor, originatingSystem;
  std::string schema;  ///< e.g. "IFC4"
};

class StepFile {
 public:
  /// Adds the instance "#n=NAME(attributes joined by commas);" and returns n (from 1).
  int Add(std::string_view entity, const std::vector<std::string>& attributes);
  int Count() const { return static_cast<int>(lines_.size()); }
  /// The whole file: header, data section, end line; lines end with LF.
  std::string Write(const StepHeader& header) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace qel::step
