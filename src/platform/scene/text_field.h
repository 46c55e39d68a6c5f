#pragma once
// TextField: a box of text. The box is explicit (width x height in the field's
// units) and is what takes presses; the renderer lays the text out inside it.
//
// An editable field takes the characters typed while it has the stage's focus
// (a press on it gives it the focus), filtered by its allowed characters and cut
// at its maximum length. Setting the text from code is never filtered. Either
// way the field holds well-formed UTF-8 only: an ill-formed part becomes U+FFFD. A
// click-through field (set_mouse_enabled(false)) lets presses through to the
// clip that holds it.

#include <string>
#include <string_view>
#include <tuple>

#include "platform/scene/display_object.h"

namespace orv {

enum class TextAlign { left, center, right };

class TextField : public DisplayObject {
 public:
  explicit TextField(std::string name = {}, std::string text = {});

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  Color color() const { return color_; }
  void set_color(Color c);
  double font_size() const { return font_size_; }
  void set_font_size(double size);
  bool bold() const { return bold_; }
  void set_bold(bool b);
  TextAlign align() const { return align_; }
  void set_align(TextAlign a);
  const std::string& font() const { return font_; }
  void set_font(std::string family);
  bool multiline() const { return multiline_; }
  void set_multiline(bool m);
  double width() const { return width_; }
  double height() const { return height_; }
  void set_size(double width, double height);

  bool editable() const { return editable_; }
  void set_editable(bool e) {
    if (e != editable_) editable_ = e, note_change();
  }
  // Allowed characters in Flash's restrict form: "0-9", "a-zA-Z_", "^ " (all
  // but space); a backslash escapes '-', '^' or '\'. Empty allows everything.
  const std::string& allowed() const { return allowed_; }
  void set_allowed(std::string spec) {
    if (spec != allowed_) allowed_ = std::move(spec), note_change();
  }
  // At most this many characters may be typed in (0: no limit).
  int max_chars() const { return max_chars_; }
  void set_max_chars(int n) {
    if (n != max_chars_) max_chars_ = n, note_change();
  }
  bool password() const { return password_; }
  void set_password(bool p);

  // What the renderer draws: the text, or one '*' per character for a password.
  std::string display_text() const;
  // Whether typing `c` is allowed by the allowed characters.
  bool allows(char32_t c) const;
  // Types UTF-8 text as the player would: filtered and cut; true if it changed.
  bool type(std::string_view utf8);
  // Removes the last character (the backspace key); true if it changed.
  bool erase_last();

  // Emitted after typing changed the text.
  ObjectEvent<> on_change{this};

  std::optional<Rect> content_bounds() const override;
  bool hit_content(Point local) const override;

  std::unique_ptr<Kept> keep() const override;
  void put_back(Kept& kept) override;
  void describe(std::string& out) const override;

 private:
  // Everything a field shows and how it takes typing, as one value.
  struct Look {
    std::string text, font;
    Color color;
    double font_size;
    bool bold;
    TextAlign align;
    bool multiline;
    double width, height;
    bool editable;
    std::string allowed;
    int max_chars;
    bool password;
  };
  struct TextKept : Kept {
    Look look;
    Event<>::Kept change;
  };
  Look look() const;
  // A look's members and the field's own, in the same order, as tuples of
  // references: compared and assigned as one.
  template <class L>
  static auto fields_of(L& l) {
    return std::tie(l.text, l.font, l.color, l.font_size, l.bold, l.align, l.multiline, l.width, l.height, l.editable,
                    l.allowed, l.max_chars, l.password);
  }
  template <class F>
  static auto look_fields(F& f) {
    return std::tie(f.text_, f.font_, f.color_, f.font_size_, f.bold_, f.align_, f.multiline_, f.width_, f.height_,
                    f.editable_, f.allowed_, f.max_chars_, f.password_);
  }

  std::string text_;
  std::string font_ = "DejaVu Sans";
  Color color_ = 0x000000;
  double font_size_ = 12;
  bool bold_ = false;
  TextAlign align_ = TextAlign::left;
  bool multiline_ = false;
  double width_ = 100, height_ = 20;
  bool editable_ = false;
  std::string allowed_;
  int max_chars_ = 0;
  bool password_ = false;
};

// The number of characters (code points) of UTF-8 text.
std::size_t utf8_length(std::string_view s);

}  // namespace orv
