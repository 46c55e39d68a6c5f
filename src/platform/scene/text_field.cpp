/*
 * Keeps the state of a box of text and filters what is typed into it. Setters call touch_content()
 * only when a value really changes. Typing and erasing build a new string, pass it to set_text()
 * and then emit on_change, so handlers already see the new text; set_text() by itself emits
 * nothing. keep() and put_back() carry the state through a Look, field by field.
 */
#include "platform/scene/text_field.h"

#include <utility>
#include <vector>

#include "platform/system/utf8.h"

namespace orv {

namespace {

std::vector<char32_t> decode_all(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) out.push_back(utf8_decode(s, i));
  return out;
}

}  // namespace

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) utf8_decode(s, i), ++n;
  return n;
}

TextField::TextField(std::string name, std::string text)
    : DisplayObject(std::move(name)), text_(valid_utf8(text)) {}

void TextField::set_text(std::string text) {
  // Repaired before the comparison, so setting the same ill-formed text twice counts as no change.
  if (!is_valid_utf8(text)) text = valid_utf8(text);
  if (text != text_) text_ = std::move(text), touch_content();
}
void TextField::set_color(Color c) {
  if (c != color_) color_ = c, touch_content();
}
void TextField::set_font_size(double s) {
  if (s != font_size_) font_size_ = s, touch_content();
}
void TextField::set_bold(bool b) {
  if (b != bold_) bold_ = b, touch_content();
}
void TextField::set_align(TextAlign a) {
  if (a != align_) align_ = a, touch_content();
}
void TextField::set_font(std::string f) {
  if (f != font_) font_ = std::move(f), touch_content();
}
void TextField::set_multiline(bool m) {
  if (m != multiline_) multiline_ = m, touch_content();
}
void TextField::set_size(double w, double h) {
  if (w != width_ || h != height_) width_ = w, height_ = h, touch_content();
}
void TextField::set_password(bool p) {
  if (p != password_) password_ = p, touch_content();
}

std::string TextField::display_text() const {
  if (!password_) return text_;
  return std::string(utf8_length(text_), '*');
}

bool TextField::allows(char32_t c) const {
  if (allowed_.empty()) return true;
  auto spec = decode_all(allowed_);
  // A leading '^' starts from everything allowed, so "^ " refuses just the space; without it a
  // character must be listed.
  bool allowed_by_default = !spec.empty() && spec[0] == U'^';
  // Each '^' flips between listing allowed and listing refused characters.
  bool listing = !allowed_by_default;
  bool result = allowed_by_default;
  for (std::size_t i = allowed_by_default ? 1 : 0; i < spec.size(); ++i) {
    char32_t a = spec[i];
    if (a == U'^') {
      listing = !listing;
      continue;
    }
    if (a == U'\\' && i + 1 < spec.size()) a = spec[++i];
    char32_t b = a;
    // A '-' makes a range only between two characters; the one ending "a-" stands for itself.
    if (i + 2 < spec.size() && spec[i + 1] == U'-') {
      b = spec[i + 2];
      if (b == U'\\' && i + 3 < spec.size()) b = spec[++i + 2];
      i += 2;
    }
    // No early exit, because the last match wins: in "a-z^m" the range allows 'm', then the part
    // after '^' refuses it.
    if (c >= a && c <= b) result = listing;
  }
  return result;
}

bool TextField::type(std::string_view utf8) {
  std::size_t length = utf8_length(text_);
  std::string next = text_;
  for (std::size_t i = 0; i < utf8.size();) {
    // An ill-formed part goes in as U+FFFD, never as its bytes.
    char32_t c = utf8_decode(utf8, i);
    bool line_break = c == U'\n' && multiline_;
    if ((c < 0x20 && !line_break) || c == 0x7F) continue;  // control characters are keys, not text
    if (!allows(c)) continue;
    // The limit counts code points, including those set from code: at a limit of 5, typing "xyz"
    // after "abcd" adds the x and stops.
    if (max_chars_ > 0 && length >= static_cast<std::size_t>(max_chars_)) break;
    utf8_append(next, c);
    ++length;
  }
  if (next == text_) return false;
  set_text(std::move(next));
  on_change.emit();
  return true;
}

bool TextField::erase_last() {
  if (text_.empty()) return false;
  // Backs over continuation bytes (10xxxxxx) to the lead byte: "aé" has 3 bytes, cut goes from 2
  // to 1, and "a" is left.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) >> 6) == 2) --cut;
  std::string next = text_.substr(0, cut);
  set_text(std::move(next));
  on_change.emit();
  return true;
}

TextField::Look TextField::look() const {
  Look l;
  // Assigns by position, so a new field must go into Look and into both tuple lists at the same
  // place.
  fields_of(l) = look_fields(*this);
  return l;
}

std::unique_ptr<DisplayObject::Kept> TextField::keep() const {
  auto k = std::make_unique<TextKept>();
  keep_into(*k);
  k->look = look();
  k->change = on_change.keep();
  return k;
}

void TextField::put_back(Kept& kept) {
  DisplayObject::put_back(kept);
  auto& k = static_cast<TextKept&>(kept);
  // Compared member by member, without copying the field's strings.
  if (look_fields(*this) != fields_of(std::as_const(k.look))) {
    // Written past the setters, so one touch_content() covers all the fields and on_change is not
    // emitted.
    look_fields(*this) = fields_of(std::as_const(k.look));
    touch_content();
  }
  on_change.put_back(k.change);
}

void TextField::describe(std::string& out) const {
  DisplayObject::describe(out);
  out += "text=" + text_ + "\nfont=" + font_ + " " + std::to_string(font_size_) + (bold_ ? " bold" : "") +
         " colour=" + std::to_string(color_) + " align=" + std::to_string(static_cast<int>(align_)) +
         (multiline_ ? " multiline" : "") + " box=" + std::to_string(width_) + "x" + std::to_string(height_) +
         "\ntyping=" + (editable_ ? "editable " : "") + "allowed:" + allowed_ + " max:" + std::to_string(max_chars_) +
         (password_ ? " password" : "") + " change:" + std::to_string(on_change.size()) + "\n";
}

std::optional<Rect> TextField::content_bounds() const {
  return unite(Rect{0, 0, width_, height_}, graphics().bounds());
}

bool TextField::hit_content(Point p) const {
  // Tests the box and the drawing separately; a point inside content_bounds() but in neither of
  // them is no hit.
  return Rect{0, 0, width_, height_}.contains(p) || graphics().hit(p);
}

}  // namespace orv
