// One binder per kind of control. Each creates its widget, forwards user input to the model
// through the Dispatcher, and repaints from the model on refresh().
#include <optional>
#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "form/chart.h"
#include "gui/binder.h"
#include "gui/chart_view.h"
#include "gui/grid_binder.h"
#include "gui/key_filter.h"
#include "gui/label_binder.h"
#include "gui/look.h"
#include "gui/menu_binder.h"
#include "gui/mnemonics.h"
#include "gui/pictures.h"
#include "gui/tab_binders.h"

namespace pellam::gui {

// Pushes a control's common properties onto its widget, touching each one only when it differs
// from what this object last applied. `background` is the palette role the model's Color fills.
void CommonState::apply(const form::Control& c, QWidget& w, QPalette::ColorRole background) {
    // applied_ is false until the first call, so that call sets every property even when the
    // widget's defaults already match the model.
    if (!applied_ || visible_ != c.Visible) {
        w.setVisible(c.Visible);
        visible_ = c.Visible;
    }
    if (!applied_ || enabled_ != c.Enabled) {
        w.setEnabled(c.Enabled);
        enabled_ = c.Enabled;
    }
    if (!applied_ || hint_ != c.Hint) {
        w.setToolTip(qs(c.Hint));
        hint_ = c.Hint;
    }
    // Color and FontColor are checked together because both go into one fresh palette that
    // replaces the previous one, so both must be rebuilt whenever either changes.
    if (!applied_ || color_ != c.Color || fontColor_ != c.FontColor) {
        // Only the roles the model sets are resolved; the rest comes from the parent.
        QPalette palette;
        // Only colours that toQColor returns as valid are set; an invalid one leaves that role to
        // the parent.
        const QColor back = toQColor(c.Color);
        const QColor fore = toQColor(c.FontColor);
        if (back.isValid()) {
            palette.setColor(background, back);
        }
        if (fore.isValid()) {
            // Only the Active and Inactive groups get the font colour, so a disabled widget keeps
            // the style's greyed text.
            for (QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                palette.setColor(QPalette::Active, role, fore);
                palette.setColor(QPalette::Inactive, role, fore);
            }
        }
        w.setPalette(palette);
        // A widget fills its background from its palette only with auto-fill on, so this is
        // enabled just when a background colour is set for the Window role; a Base role is painted
        // by the widget itself.
        w.setAutoFillBackground(back.isValid() && background == QPalette::Window);
        color_ = c.Color;
        fontColor_ = c.FontColor;
    }
    applied_ = true;
}

namespace {

// ---- Edit ------------------------------------------------------------------------------
class EditBinder : public WidgetBinder<form::Edit, QLineEdit> {
public:
    // Qt emits textEdited only for the user's typing, never for setText, so program changes do not
    // echo back into the model.
    EditBinder(form::Edit& model, Dispatcher& d, QObject* guard)
        : WidgetBinder(model, new QLineEdit, d, QPalette::Base) {
        new KeyFilter(model, *widget_, d, guard);
        QObject::connect(widget_, &QLineEdit::textEdited, guard, [this](const QString& text) {
            dispatcher_.dispatch([this, text] {
                // shown_ is updated before the model so the next refresh sees no difference and
                // leaves the cursor where the user typed; if OnChange rewrites Text, that refresh
                // puts the new text in.
                shown_ = text.toStdString();
                model_.Text = shown_;
                if (model_.OnChange) {
                    model_.OnChange();
                }
            });
        });
        // The first text is set here, and shown_ matches it, so the first refresh does not set it
        // again.
        widget_->setText(qs(model.Text));
        shown_ = model.Text;
    }

private:
    void refreshOwn() override {
        // Only a change made by the program replaces the text (and the cursor with it).
        if (model_.Text != shown_) {
            widget_->setText(qs(model_.Text));
            shown_ = model_.Text;
        }
        // readOnlyShown_ starts empty, so the first refresh always applies ReadOnly, whether it is
        // true or false.
        if (readOnlyShown_ != model_.ReadOnly) {
            widget_->setReadOnly(model_.ReadOnly);
            readOnlyShown_ = model_.ReadOnly;
        }
    }
    std::string shown_;
    std::optional<bool> readOnlyShown_;
};

// ---- Button and speed button -------------------------------------------------------------
class ButtonBinder : public WidgetBinder<form::Button, QPushButton> {
public:
    ButtonBinder(form::Button& model, Dispatcher& d, QObject* guard)
        : WidgetBinder(model, new QPushButton, d) {
        // With guard as the context object, the connection ends when guard is destroyed; the click
        // reaches the model through the dispatcher, not inside the signal.
        QObject::connect(widget_, &QPushButton::clicked, guard,
                         [this] { dispatcher_.dispatch([this] { model_.click(); }); });
    }

private:
    void refreshOwn() override {
        // An empty optional forces the first refresh to set the caption, even an empty one.
        if (!shown_ || *shown_ != model_.Caption) {
            widget_->setText(withMnemonic(qs(model_.Caption)));
            shown_ = model_.Caption;
        }
    }
    std::optional<std::string> shown_;
};

class SpeedButtonBinder : public WidgetBinder<form::SpeedButton, QToolButton> {
public:
    SpeedButtonBinder(form::SpeedButton& model, Dispatcher& d, QObject* guard)
        : WidgetBinder(model, new QToolButton, d) {
        widget_->setAutoRaise(true);
        widget_->setIconSize(QSize(16, 16));
        QObject::connect(widget_, &QToolButton::clicked, guard,
                         [this] { dispatcher_.dispatch([this] { model_.click(); }); });
    }

private:
    void refreshOwn() override {
        // glyph_ starts at -1, so the first refresh sets the icon unless GlyphIndex is itself -1.
        if (glyph_ != model_.GlyphIndex) {
            widget_->setIcon(pinGlyph(model_.GlyphIndex));
            glyph_ = model_.GlyphIndex;
        }
        // The pressed look is compared against the widget's own state, so no cached copy is kept
        // for it.
        if (widget_->isDown() != model_.Down) {
            widget_->setDown(model_.Down);
        }
        // The hint becomes the accessible name; it is compared by converting the widget's current
        // name on each refresh.
        if (widget_->accessibleName().toStdString() != model_.Hint) {
            widget_->setAccessibleName(qs(model_.Hint));
        }
    }
    int glyph_ = -1;
};

// ---- Check box and radio button ----------------------------------------------------------
// The model decides the state (a radio button's group, a program change that counts as a
// click), so the widget only reports the click and shows what the model holds afterwards.
template <class Model, class W> class CheckableBinder : public WidgetBinder<Model, W> {
public:
    CheckableBinder(Model& model, Dispatcher& d, QObject* guard)
        : WidgetBinder<Model, W>(model, new W, d) {
        // Qt's own exclusivity would uncheck sibling radio buttons on a click; turning it off
        // leaves that to the model's group.
        if constexpr (std::is_same_v<W, QRadioButton>) {
            this->widget_->setAutoExclusive(false);
        }
        QObject::connect(this->widget_, &W::clicked, guard,
                         [this] { this->dispatcher_.dispatch([this] { this->model_.click(); }); });
    }

private:
    void refreshOwn() override {
        if (shown_ != this->model_.Caption) {
            this->widget_->setText(withMnemonic(qs(this->model_.Caption)));
            shown_ = this->model_.Caption;
        }
        // Signals are blocked while the model's state is pushed, so showing a state does not count
        // as the user changing it.
        if (this->widget_->isChecked() != this->model_.checked()) {
            const QSignalBlocker quiet(this->widget_);
            this->widget_->setChecked(this->model_.checked());
        }
    }
    std::string shown_ = "\x01"; // differs from every caption: the first refresh sets it
};

// ---- Combo box (pick-only) --------------------------------------------------------------
class ComboBoxBinder : public WidgetBinder<form::ComboBox, QComboBox> {
public:
    ComboBoxBinder(form::ComboBox& model, Dispatcher& d, QObject* guard)
        : WidgetBinder(model, new QComboBox, d, QPalette::Base) {
        // activated fires only on a user's choice, not on setCurrentIndex, so the refresh below
        // never sends a selection back to the model.
        widget_->setEditable(false);
        QObject::connect(widget_, &QComboBox::activated, guard, [this](int index) {
            dispatcher_.dispatch([this, index] { model_.select(index); });
        });
    }

private:
    void refreshOwn() override {
        // The blocker covers the whole refresh, so clearing, refilling and reselecting emit no
        // index signals.
        const QSignalBlocker quiet(widget_);
        // The item list is compared whole; after a rebuild the index is set to -1 and the tip
        // forgotten, so the code below selects and tips the entry afresh.
        if (items_ != model_.Items) {
            widget_->clear();
            for (const std::string& item : model_.Items) {
                widget_->addItem(qs(item));
            }
            items_ = model_.Items;
            widget_->setCurrentIndex(-1);
            tipIndex_.reset();
        }
        // An ItemIndex outside the list shows no selection: with three items, ItemIndex 3 or -5
        // gives -1.
        const int index =
            model_.ItemIndex >= 0 && model_.ItemIndex < std::ssize(items_) ? model_.ItemIndex : -1;
        if (widget_->currentIndex() != index) {
            widget_->setCurrentIndex(index);
        }
        refreshTip(index);
    }

    // Without a hint the tip is the selected entry: long device names do not fit the list's
    // width. It is looked at again only when the entry or the hint changed.
    void refreshTip(int index) {
        if (!model_.Hint.empty()) {
            tipIndex_.reset(); // the hint is the tip; the entry's comes back without one
            return;
        }
        // An empty tipIndex_ never equals an index, so after a rebuild or a hint the tip is set
        // again.
        if (tipIndex_ == index) {
            return;
        }
        // At index -1 currentText is empty, so the tip is cleared.
        const QString tip = widget_->currentText();
        if (widget_->toolTip() != tip) {
            widget_->setToolTip(tip);
        }
        tipIndex_ = index;
    }
    std::vector<std::string> items_;
    std::optional<int> tipIndex_; // the entry the tip shows, when it shows one
};

// ---- Containers --------------------------------------------------------------------------
class GroupBoxBinder : public WidgetBinder<form::GroupBox, QGroupBox> {
public:
    // A group box takes no input, so it needs neither a guard nor a connection.
    GroupBoxBinder(form::GroupBox& model, Dispatcher& d) : WidgetBinder(model, new QGroupBox, d) {}

private:
    void refreshOwn() override {
        if (shown_ != model_.Caption) {
            widget_->setTitle(withMnemonic(qs(model_.Caption)));
            shown_ = model_.Caption;
        }
    }
    // Same sentinel as the check box's: the first refresh always sets the title.
    std::string shown_ = "\x01";
};

// A raised panel that shows its caption in the middle, when it has one.
class PanelWidget : public QFrame {
public:
    // Raised styled frame, as the class comment describes.
    PanelWidget() { setFrameStyle(QFrame::StyledPanel | QFrame::Raised); }
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override {
        // A live value inside the panel repaints the panel beneath it, several times a
        // second; its frame lies outside the contents, so such a paint has none of it to draw.
        if (!contentsRect().contains(event->rect())) {
            // Only a paint that reaches outside the contents draws the frame.
            QFrame::paintEvent(event);
        }
        if (!caption.isEmpty()) {
            QPainter painter(this);
            // The caption is drawn centred over the contents on every paint, after the frame.
            painter.drawText(contentsRect(), Qt::AlignCenter, caption);
        }
    }
};

class PanelBinder : public WidgetBinder<form::Panel, PanelWidget> {
public:
    PanelBinder(form::Panel& model, Dispatcher& d) : WidgetBinder(model, new PanelWidget, d) {}

private:
    void refreshOwn() override {
        // The caption is compared against the widget's copy; update() schedules the repaint that
        // draws it.
        if (widget_->caption.toStdString() != model_.Caption) {
            widget_->caption = qs(model_.Caption);
            widget_->update();
        }
    }
};

// ---- Picture -----------------------------------------------------------------------------
class ImageWidget : public QWidget {
public:
    std::string picture;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!isEnabled()) {
            // Opacity applies to everything the painter draws after this, so the whole picture is
            // faded.
            painter.setOpacity(0.35); // a disabled lamp shows a stale state: greyed out
        }
        drawPicture(painter, QRectF(rect()), picture);
    }
};

class ImageBinder : public WidgetBinder<form::Image, ImageWidget> {
public:
    ImageBinder(form::Image& model, Dispatcher& d) : WidgetBinder(model, new ImageWidget, d) {
        // Mouse events pass through the picture to whatever lies beneath it.
        widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

private:
    void refreshOwn() override {
        if (widget_->picture != model_.Picture) {
            widget_->picture = model_.Picture;
            widget_->update();
        }
    }
};

// ---- Progress bar ------------------------------------------------------------------------
class ProgressBarBinder : public WidgetBinder<form::ProgressBar, QProgressBar> {
public:
    ProgressBarBinder(form::ProgressBar& model, Dispatcher& d)
        : WidgetBinder(model, new QProgressBar, d) {
        // Only the bar shows; the percentage text is hidden.
        widget_->setTextVisible(false);
    }

private:
    void refreshOwn() override {
        // setRange is called when either limit differs, setting both at once.
        if (widget_->minimum() != model_.Min || widget_->maximum() != model_.Max) {
            widget_->setRange(model_.Min, model_.Max);
        }
        if (widget_->value() != model_.Position) {
            widget_->setValue(model_.Position);
        }
    }
};

// ---- Up-down arrows ----------------------------------------------------------------------
class UpDownWidget : public QWidget {
public:
    UpDownWidget() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The two buttons come from the default member initializers, which run before this body,
        // so the loop already sees them. Auto-repeat makes a held arrow click repeatedly, and
        // NoFocus keeps focus where it was.
        for (QToolButton* arrow : {up, down}) {
            arrow->setAutoRepeat(true);
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            column->addWidget(arrow);
        }
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        up->setObjectName(QStringLiteral("up"));
        down->setObjectName(QStringLiteral("down"));
    }
    QToolButton* up = new QToolButton(this);
    QToolButton* down = new QToolButton(this);
};

class UpDownBinder : public WidgetBinder<form::UpDown, UpDownWidget> {
public:
    UpDownBinder(form::UpDown& model, Dispatcher& d, QObject* guard)
        : WidgetBinder(model, new UpDownWidget, d) {
        // true for the up arrow, false for the down arrow; each click goes to the model through
        // the dispatcher.
        QObject::connect(widget_->up, &QToolButton::clicked, guard,
                         [this] { dispatcher_.dispatch([this] { model_.click(true); }); });
        QObject::connect(widget_->down, &QToolButton::clicked, guard,
                         [this] { dispatcher_.dispatch([this] { model_.click(false); }); });
    }

private:
    // The arrows hold no state of their own, so there is nothing to repaint from the model.
    void refreshOwn() override {}
};

// ---- Memo (the hidden file buffer) -------------------------------------------------------
class MemoBinder : public WidgetBinder<form::Memo, QPlainTextEdit> {
public:
    MemoBinder(form::Memo& model, Dispatcher& d)
        : WidgetBinder(model, new QPlainTextEdit, d, QPalette::Base) {
        // The buffer is only shown, never edited here.
        widget_->setReadOnly(true);
    }

private:
    // The window keeps its file buffer hidden: while nothing shows it, a refresh neither
    // compares nor copies the text (a file's text compared line by line at every refresh
    // cost the idle window CPU, and a copy in the widget memory, for nothing).
    void refreshOwn() override {
        // lines_ keeps the text last shown, so when the memo becomes visible again only a changed
        // text is copied.
        if (model_.Visible && lines_ != model_.Lines) {
            QStringList lines;
            for (const std::string& line : model_.Lines) {
                lines << qs(line);
            }
            // Lines are joined with newlines into one text, so a buffer of N lines becomes N-1
            // separators.
            widget_->setPlainText(lines.join(QLatin1Char('\n')));
            lines_ = model_.Lines;
        }
    }
    std::vector<std::string> lines_;
};

} // namespace

// Makes the binder for a control by its kind. Each static_cast relies on kind() matching the
// control's actual type. guard goes only to binders that connect to signals. A kind outside these
// cases gives nullptr.
std::unique_ptr<Binder> makeBinder(form::Control& c, Dispatcher& d, QObject* guard) {
    using K = form::ControlKind;
    switch (c.kind()) {
    case K::Label:
        return std::make_unique<LabelBinder>(static_cast<form::Label&>(c), d);
    case K::Edit:
        return std::make_unique<EditBinder>(static_cast<form::Edit&>(c), d, guard);
    case K::Button:
        return std::make_unique<ButtonBinder>(static_cast<form::Button&>(c), d, guard);
    case K::SpeedButton:
        return std::make_unique<SpeedButtonBinder>(static_cast<form::SpeedButton&>(c), d, guard);
    case K::CheckBox:
        return std::make_unique<CheckableBinder<form::CheckBox, QCheckBox>>(
            static_cast<form::CheckBox&>(c), d, guard);
    case K::RadioButton:
        return std::make_unique<CheckableBinder<form::RadioButton, QRadioButton>>(
            static_cast<form::RadioButton&>(c), d, guard);
    case K::ComboBox:
        return std::make_unique<ComboBoxBinder>(static_cast<form::ComboBox&>(c), d, guard);
    case K::GroupBox:
        return std::make_unique<GroupBoxBinder>(static_cast<form::GroupBox&>(c), d);
    case K::Panel:
        return std::make_unique<PanelBinder>(static_cast<form::Panel&>(c), d);
    case K::Image:
        return std::make_unique<ImageBinder>(static_cast<form::Image&>(c), d);
    case K::ProgressBar:
        return std::make_unique<ProgressBarBinder>(static_cast<form::ProgressBar&>(c), d);
    case K::UpDown:
        return std::make_unique<UpDownBinder>(static_cast<form::UpDown&>(c), d, guard);
    case K::Memo:
        return std::make_unique<MemoBinder>(static_cast<form::Memo&>(c), d);
    case K::PageControl:
        return std::make_unique<PageControlBinder>(static_cast<form::PageControl&>(c), d, guard);
    case K::TabSheet:
        return std::make_unique<TabSheetBinder>(static_cast<form::TabSheet&>(c));
    case K::Chart:
        return std::make_unique<ChartBinder>(static_cast<form::Chart&>(c), d);
    case K::MenuItem:
        return std::make_unique<MenuItemBinder>(static_cast<form::MenuItem&>(c), d, guard);
    case K::Grid:
        return std::make_unique<GridBinder>(static_cast<form::Grid&>(c), d, guard);
    }
    return nullptr;
}

} // namespace pellam::gui
