#pragma once
// Control value types of the form model.
//
// Every control of a window is a small value object that holds exactly what the program
// reads and writes (text or caption, checked, enabled, visible, colour, items and selected
// index, position) and registers itself with its owning Form under its name, so that the
// Qt view can find and bind it by name. Fields are public: handlers write them the way the
// window's own code writes control properties, and the view repaints what changed.
//
// All of it lives on the user-interface thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellam::form {

class Form;

// Colours: plain 0xRRGGBB values, or one of the system colours below, which the view maps
// onto the platform palette.
using TColor = std::uint32_t;
inline constexpr TColor clDefault = 0xFF000000u;
inline constexpr TColor clGradientInactiveCaption = 0xFF000001u; // active loop groups
inline constexpr TColor clScrollBar = 0xFF000002u;               // inactive loop groups
inline constexpr TColor clRed = 0x00FF0000u;
inline constexpr TColor clGreen = 0x00008000u;
inline constexpr TColor clBlue = 0x000000FFu;
inline bool isSystemColor(TColor c) {
    return (c & 0xFF000000u) != 0;
}

// How a control sits in its parent: at a fixed place, or docked to an edge / filling it.
enum class Alignment { None, Top, Bottom, Left, Right, Client };

enum class ControlKind {
    Label,
    Edit,
    Button,
    SpeedButton,
    CheckBox,
    RadioButton,
    ComboBox,
    GroupBox,
    Panel,
    Image,
    ProgressBar,
    UpDown,
    Memo,
    PageControl,
    TabSheet,
    Chart,
    MenuItem,
    Grid,
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Common part of every control.
class Control {
public:
    Control(Form* owner, ControlKind kind, std::string name);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Form* owner() const { return owner_; }

    // The control that contains this one (nullptr: the window itself).
    Control* Parent = nullptr;
    Rect Bounds;
    Alignment Align = Alignment::None;
    bool Enabled = true;
    bool Visible = true;
    TColor Color = clDefault;
    TColor FontColor = clDefault;
    std::string Hint;

    // Enabled and every container up the chain enabled: whether the user can reach it.
    bool effectivelyEnabled() const;
    // Visible and every container up the chain visible.
    bool effectivelyVisible() const;

private:
    Form* owner_;
    ControlKind kind_;
    std::string name_;
};

class Label : public Control {
public:
    Label(Form* owner, std::string name, std::string caption = {});
    std::string Caption;
    // The edit or list this label names (Alt+letter and screen readers reach it through it).
    Control* FocusControl = nullptr;
    // A caption wider than the label is shown shortened in the middle ("…"), both ends kept,
    // instead of cut at the label's edge: for messages of any length (a path and a reason).
    bool ShortenToFit = false;
    // A caption wider than the label goes on over further lines, broken between words (a
    // message that tells what to do), down to the label's height.
    bool WordWrap = false;
};

// A typed character passes through the key filter before the edit sees it: the handler
// returns the character to insert, or 0 to discard the key.
using KeyPressHandler = std::function<char(char)>;

class Edit : public Control {
public:
    Edit(Form* owner, std::string name, std::string text = {});
    std::string Text;
    bool ReadOnly = false;
    KeyPressHandler OnKeyPress;
    std::function<void()> OnChange; // after the user changed the text

    // What typing one character does: runs the key filter, and appends the character when
    // it passes. Returns whether the key had an effect. (The view inserts at the cursor.)
    bool typeKey(char key);
};

class Button : public Control {
public:
    Button(Form* owner, std::string name, std::string caption = {});
    std::string Caption;
    std::function<void()> OnClick;
    void click(); // what a user click does: runs OnClick when the button is enabled

protected:
    Button(Form* owner, ControlKind kind, std::string name, std::string caption);
};

class SpeedButton : public Button {
public:
    SpeedButton(Form* owner, std::string name);
    int GlyphIndex = 0; // which glyph of the window's image list is shown
    bool Down = false;
};

// A check box whose click event also fires when the program changes its state.
class CheckBox : public Control {
public:
    CheckBox(Form* owner, std::string name, std::string caption = {});
    std::string Caption;
    std::function<void()> OnClick;
    bool checked() const { return checked_; }
    // Sets the state; a change counts as a click. Setting the state it has does nothing.
    void setChecked(bool value);
    void click() { setChecked(!checked_); } // user click

private:
    bool checked_ = false;
};

// A radio button; checking one unchecks the others of its group (the radio buttons of the
// same window with the same Group name). A change to checked counts as a click on it; only
// the newly checked button reports one.
class RadioButton : public Control {
public:
    RadioButton(Form* owner, std::string name, std::string caption = {}, std::string group = {});
    std::string Caption;
    std::string Group;
    std::function<void()> OnClick;
    bool checked() const { return checked_; }
    void setChecked(bool value);
    void click() { setChecked(true); } // user click
private:
    bool checked_ = false;
};

class ComboBox : public Control {
public:
    ComboBox(Form* owner, std::string name);
    std::vector<std::string> Items;
    int ItemIndex = -1;             // -1: nothing selected
    std::function<void()> OnChange; // after the user picked an entry
    // Text shown: the selected entry, empty when none.
    std::string text() const;
    void select(int index); // what a user pick does: sets ItemIndex and runs OnChange
};

class GroupBox : public Control {
public:
    GroupBox(Form* owner, std::string name, std::string caption = {});
    std::string Caption;
};

class Panel : public Control {
public:
    Panel(Form* owner, std::string name, std::string caption = {});
    std::string Caption;
};

// A picture that can be shown and hidden; Picture names the artwork the view draws.
class Image : public Control {
public:
    Image(Form* owner, std::string name, std::string picture = {});
    std::string Picture;
};

class ProgressBar : public Control {
public:
    ProgressBar(Form* owner, std::string name);
    int Min = 0;
    int Max = 100;
    int Position = 0;
};

// Arrows bound to an edit: they step the edit's number between Min and Max.
class UpDown : public Control {
public:
    UpDown(Form* owner, std::string name);
    int Min = 0;
    int Max = 100;
    int Increment = 1;
    int Position = 0;
    Edit* Associate = nullptr;
    std::function<void()> OnChanging;
    // What a click on an arrow does: the number in the associated edit (when it holds one)
    // becomes the position, OnChanging runs before anything moves (an exception from it
    // stops the step), then the position moves by Increment within Min..Max and the edit
    // shows it.
    void click(bool up);
};

// Multi-line text; lines end in CR LF when joined.
class Memo : public Control {
public:
    Memo(Form* owner, std::string name);
    std::vector<std::string> Lines;
    std::string text() const;
    // Splits at CR LF, a lone CR or a lone LF; an empty last line after the final line end
    // is not a line of its own.
    void setText(const std::string& text);
};

class TabSheet : public Control {
public:
    TabSheet(Form* owner, std::string name, std::string caption = {});
    std::string Caption;
};

class PageControl : public Control {
public:
    PageControl(Form* owner, std::string name);
    std::vector<TabSheet*> Pages;
    int ActivePageIndex = 0;
};

class MenuItem : public Control {
public:
    MenuItem(Form* owner, std::string name, std::string caption = {});
    std::string Caption;            // "-" is a separator
    MenuItem* ParentMenu = nullptr; // nullptr: an entry of the menu bar
    std::function<void()> OnClick;
    void click();
};

// The timers are part of the model: the shell runs a real timer while Enabled is set and
// calls OnTimer every Interval milliseconds.
struct Timer {
    bool Enabled = false;
    int Interval = 1000;
};

} // namespace pellam::form
