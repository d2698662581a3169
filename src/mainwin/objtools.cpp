// The object and shape tool bars and the Objects menu: what the next drag on
// a page creates, the pen of new shapes, and the tools the panel model has.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "mainwin/menutable.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "objects/kindrules.h"
#include "project/objfactory.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QToolBar>

namespace mw {

namespace {

// One row of a tool bar table. Tag ends up as the button's data: an object type in the object bar,
// a shape kind or a line style in the shape bar.
struct TToolButton {
    const char* Name; // null for a separator
    int Tag;
    const char* Hint;
    const char* Mark; // drawn on the button
};

// An object kind's button: its name and hint are the kind's own.
constexpr TToolButton ObjTool(TKaObjType kind, const char* mark)
{
    // The rule is used without a null check, which holds because the table below is constexpr: a
    // kind without a rule would stop the build. The kind's name is later read as a C string, so
    // its data must end in a null character.
    const ka::TKindRule* rule = ka::KindRule(kind);
    return {rule->ToolButton, kind, rule->Name.data(), mark};
}

constexpr TToolButton kObjTools[] = {
    {"tbPointTo", 0, "Pointer", "\u2196"},
    {nullptr, 0, nullptr, nullptr},
    ObjTool(otStaticText, "A"),
    ObjTool(otNumericDisplay, "12"),
    ObjTool(otBitLamp, "\u25d0"),
    ObjTool(otValueRangePicture, "\u25d1"),
    ObjTool(otStaticPicture, "\u25a3"),
    ObjTool(otMultiStatePicture, "\u25a4"),
    ObjTool(otScale, "\u2506"),
    ObjTool(otBarGraph, "\u2587"),
    ObjTool(otCircularMeter, "\u25f4"),
    ObjTool(otPage, "#"),
    ObjTool(otMessageText, "M"),
    ObjTool(otButton, "\u25ad"),
    ObjTool(otClock, "\u25f7"),
    ObjTool(otLamp, "\u25cf"),
    ObjTool(otUnitSymbol, "\u00b0C"),
    ObjTool(otNumericInput, "\u270e"),
    ObjTool(otTrendCurve, "\u223f"),
    ObjTool(otXYCurve, "XY"),
};

// The separator has a meaning here: tags before it are shape kinds, tags after it are line styles,
// with 1 to 3 as the pen width and 4 for dotted. BuildObjTools picks icon and command by that
// position, so a button moved across it changes its behaviour.
constexpr TToolButton kGeomTools[] = {
    {"TbLine", gtLine, "Line", nullptr},
    {"TbRect", gtRectangle, "Rectangle", nullptr},
    {"TbRectF", gtFilledRectangle, "Filled rectangle", nullptr},
    {"TbCir", gtEllipse, "Ellipse", nullptr},
    {"TbCirF", gtFilledEllipse, "Filled ellipse", nullptr},
    {"TbCurve", gtQuarterArc, "Arc", nullptr},
    {"TbChord", gtChord, "Chord", nullptr},
    {"TbChordF", gtFilledChord, "Filled chord", nullptr},
    {"TbPie", gtPie, "Pie", nullptr},
    {"TbPieF", gtFilledPie, "Filled pie", nullptr},
    {"TbPoly", gtPolyline, "Polyline", nullptr},
    {nullptr, 0, nullptr, nullptr},
    {"TbSLine", 1, "Thin line", nullptr},
    {"TbDLine", 2, "Medium line", nullptr},
    {"TbTLine", 3, "Thick line", nullptr},
    {"TbDot", 4, "Dotted line", nullptr},
};

// The kinds without a tool button are named by their Objects menu items.
struct TKindItem {
    TKaObjType Type;
    const char* MenuItem;
};
constexpr TKindItem kKindsWithoutTool[] = {
    {otQuarterDialMeter, "MmRectMeter"},
    {otShape, "MmGeom"},
};

// The first three stand in order of pen width, which SyncLineStyleButtons uses as index plus one.
constexpr const char* kLineStyleButtons[] = {"TbSLine", "TbDLine", "TbTLine", "TbDot"};

// The buttons a reset puts up: every object and shape tool.
bool IsCreationTool(const char* name)
{
    // The pointer is left out because the reset puts it down, and the line styles because the
    // chosen pen outlasts a change of tool. The string_view makes these comparisons by text, not
    // by address.
    const std::string_view n(name);
    return n != "tbPointTo" && n != "TbPgNum" && n != "TbSLine" && n != "TbDLine" && n != "TbTLine" && n != "TbDot";
}

QIcon MarkIcon(const QString& mark)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = p.font();
    // Marks of two characters need the smaller font to fit 16 pixels: "A" is drawn at 13, "12" at
    // 9.
    font.setPixelSize(mark.size() > 1 ? 9 : 13);
    font.setBold(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, mark);
    return QIcon(pixmap);
}

// The shape a geometry button draws, or its pen.
QIcon GeomIcon(int tag, bool lineStyle)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QPen pen(Qt::black);
    if (lineStyle) {
        pen.setWidth(tag == 4 ? 1 : tag);
        pen.setStyle(tag == 4 ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        p.drawLine(2, 8, 14, 8);
        return QIcon(pixmap);
    }
    p.setPen(pen);
    const QRect box(2, 3, 12, 10);
    const bool filled = tag == gtFilledRectangle || tag == gtFilledEllipse || tag == gtFilledChord || tag == gtFilledPie;
    // Outline and filled shapes share their drawing call; a painter starts without a brush, so
    // only the filled ones get one.
    if (filled)
        p.setBrush(Qt::black);
    switch (tag) {
    case gtLine: p.drawLine(2, 13, 14, 3); break;
    case gtRectangle: case gtFilledRectangle: p.drawRect(box); break;
    case gtEllipse: case gtFilledEllipse: p.drawEllipse(box); break;
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: 90 * 16 = 1440
    // is the upper right quarter.
    case gtQuarterArc: p.drawArc(box, 0, 90 * 16); break;
    case gtChord: case gtFilledChord: p.drawChord(box, 30 * 16, 180 * 16); break;
    case gtPie: case gtFilledPie: p.drawPie(box, 30 * 16, 270 * 16); break;
    default: p.drawPolyline(QPolygon({QPoint(2, 13), QPoint(6, 4), QPoint(10, 11), QPoint(14, 3)})); break;
    }
    return QIcon(pixmap);
}

void SetShown(QObject* control, bool shown)
{
    // A submenu is shown or hidden in its parent through its menuAction; setVisible on the QMenu
    // itself would act on the popup. A null control fails both casts and is ignored.
    if (auto* menu = qobject_cast<QMenu*>(control))
        menu->menuAction()->setVisible(shown);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setVisible(shown);
}

void PutDown(QAction* button, bool down)
{
    if (button)
        button->setChecked(down);
}

} // namespace

QString TGorm::ObjectLabel(TKaObjType type) const
{
    // Buttons and numeric inputs are named by their menu items, the other
    // kinds by their tool buttons' hints, so a kind has one name in menus,
    // tools, the status bar and check lines.
    if (type == otButton || type == otNumericInput)
        return MenuCaption(type == otButton ? QStringLiteral("MmBtn") : QStringLiteral("MmInputVal"));
    // Each source is used only when it has text; an empty hint falls through to the menu caption
    // and at last to the base class.
    if (const ka::TKindRule* rule = ka::KindRule(type); rule && rule->ToolButton)
        if (const QString hint = ToolHint(rule->ToolButton); !hint.isEmpty())
            return hint;
    for (const TKindItem& kind : kKindsWithoutTool)
        if (kind.Type == type)
            if (const QString caption = MenuCaption(QString::fromLatin1(kind.MenuItem)); !caption.isEmpty())
                return caption;
    return TProjectHost::ObjectLabel(type);
}

void TGorm::BuildObjTools()
{
    // Both bars are filled by the same loop. lineStyles turns true at the separator of the shape
    // bar and stays false throughout the object bar.
    const auto fill = [this](QToolBar* bar, std::span<const TToolButton> tools, bool geometry) {
        bool lineStyles = false;
        for (const TToolButton& tool : tools) {
            if (!tool.Name) {
                bar->addSeparator();
                lineStyles = geometry;
                continue;
            }
            QAction* button = bar->addAction(QString::fromUtf8(tool.Hint));
            ui::Named(button, tool.Name, "TToolButton");
            button->setToolTip(QString::fromUtf8(tool.Hint));
            // The tag travels with the button: SelectObjTool and EnableObjectTools read it back,
            // and ShowObjToolsByModel may replace it.
            button->setData(tool.Tag);
            button->setCheckable(true);
            button->setIcon(geometry ? GeomIcon(tool.Tag, lineStyles) : MarkIcon(QString::fromUtf8(tool.Mark)));
            Register(button);
            // Tested first, since the pointer sits in the object bar and would otherwise be wired
            // as a tool that creates objects.
            if (std::string_view(tool.Name) == "tbPointTo") {
                button->setChecked(true);
                OnCommand(button, [this] { tbPointToClick(); });
            } else if (!geometry) {
                OnCommand(button, [this, button] { TbStTxtClick(button); });
            } else if (lineStyles) {
                OnCommand(button, [this, button] { TbSLineClick(button); });
            } else {
                OnCommand(button, [this, button] { TbPolyClick(button); });
            }
        }
    };
    // Both bars must be filled before the lines below, which use the named buttons without a null
    // check.
    fill(ObjToolBar, kObjTools, false);
    fill(GeomToolBar, kGeomTools, true);
    Action("TbPgNum")->setVisible(false);
    Action("TbSLine")->setChecked(true);

    // The Objects menu: shapes under its shape submenu, every other item an
    // object type.
    for (const TMenuEntry& entry : MenuTable()) {
        if (entry.Kind != TMenuKind::Item || !entry.Parent)
            continue;
        // Submenu entries and separators were skipped above; items under any other parent get no
        // command here.
        const std::string_view parent(entry.Parent);
        QAction* item = Action(entry.Name);
        if (parent == "MmGeom")
            OnCommand(item, [this, item] { MmPolyClick(item); });
        else if (parent == "MmEle" || parent == "MmLight" || parent == "MmBmp" || parent == "MmMeter")
            OnCommand(item, [this, item] { MmStTxtClick(item); });
    }
}

bool TGorm::AllowBitLamp() const { return prj::AllowBitLamp(); }

// Fits the tools to the panel model. Models 1 and 2 lose the meters and curves, model 2 also the
// numeric input and active bitmap tools, and MmPLCRangeSet appears for model 2 only. Each control
// is set either way, so a change back to a fuller model restores it.
void TGorm::ShowObjToolsByModel()
{
    const int model = Gorm().MmiType;
    const bool full = model != 1 && model != 2;
    for (const char* name : {"MmMeter", "TbCirMeter", "TbCurves", "TbXyCurve", "MmCurve", "MmXY"})
        SetShown(Control(name), full);
    for (const char* name : {"MmInputVal", "TbInputVal", "MmActBmp", "TbActBmp"})
        SetShown(Control(name), model != 2);
    SetShown(Control("MmPLCRangeSet"), model == 2);
    // Model 2's bit lamp shows a value too.
    const int bitTool = model == 2 ? otBitLampWithValue : otBitLamp;
    // Button and menu item must carry the same type, because SelectObjTool creates whatever the
    // sender's data says.
    Action("TbBit")->setData(bitTool);
    Action("MmBit")->setData(bitTool);
    Action("TbBit")->setVisible(AllowBitLamp());
}

// Returns to the resting state: pointer down, creation tools up, line style untouched. A caller
// choosing a tool must put the pointer up and its own button down afterwards, or this call would
// undo it.
void TGorm::ResetObjToolButtons()
{
    PutDown(Action("tbPointTo"), true);
    for (std::span<const TToolButton> tools : {std::span<const TToolButton>(kObjTools), std::span<const TToolButton>(kGeomTools)})
        for (const TToolButton& tool : tools)
            if (tool.Name && IsCreationTool(tool.Name))
                PutDown(Action(tool.Name), false);
}

void TGorm::SelectObjTool(QAction* sender)
{
    const auto tool = std::uint16_t(sender->data().toInt());
    switch (Gorm().ViewMode) {
    case 3:
        if (THmPage* page = HmPage()) {
            // A half-drawn polyline is ended before the type changes, so its points do not carry
            // over into the next tool. The user-menu screens in mode 2 have no polyline and skip
            // this.
            page->CancelPolyline();
            page->ToolType = tool;
        }
        break;
    case 2:
        if (TImagePage* page = ImagePage())
            page->ToolType = tool;
        break;
    case 1:
        if (TImagePage* page = FirstPage()) {
            page->CancelPolyline();
            page->ToolType = tool;
        }
        break;
    default: break;
    }
}

// More device conditions than the panel holds: nothing is chosen.
static bool ConditionEntriesFull(const THmPage* page)
{
    // A count equal to the limit still passes; only going above it blocks the choice. Without a
    // page the count is asked for with a null page.
    if (prj::CountConditionEntries(page ? &page->Page : nullptr) <= prj::kConditionEntryLimit)
        return false;
    ui::ShowMessage(kMsgConditionEntriesFull);
    return true;
}

// The menu way of choosing a tool: no button goes down, so after it neither the pointer nor a
// creation tool shows as chosen.
void TGorm::MmStTxtClick(QAction* sender)
{
    if (ConditionEntriesFull(HmPage()))
        return;
    ResetObjToolButtons();
    PutDown(Action("tbPointTo"), false);
    SelectObjTool(sender);
}

void TGorm::TbStTxtClick(QAction* sender)
{
    if (ConditionEntriesFull(HmPage())) {
        // Toggling back leaves the button as it was before the refused click, and the tool in use
        // stays chosen.
        PutDown(sender, !sender->isChecked()); // the click toggled it
        return;
    }
    // The reset puts the clicked button up as well, so it has to be put down after it.
    ResetObjToolButtons();
    PutDown(sender, true);
    PutDown(Action("tbPointTo"), false);
    SelectObjTool(sender);
}

// Makes the next drag draw a shape. Unlike the object tools it does not count condition entries.
// The menu items and the shape buttons both come through here, so the sender's data must be a
// shape kind.
void TGorm::MmPolyClick(QAction* sender)
{
    ResetObjToolButtons();
    PutDown(Action("tbPointTo"), false);
    TPageMouse* page = nullptr;
    if (Gorm().ViewMode == 3)
        page = HmPage();
    else
        page = ImagePage();
    if (page) {
        page->ToolType = otShape;
        page->GeomKind = sender->data().toInt();
        // Starts a polyline afresh, with no points left from an earlier one.
        page->PolyCount = 0;
    }
}

void TGorm::TbPolyClick(QAction* sender)
{
    MmPolyClick(sender);
    // MmPolyClick has just put every shape button up, so this must come after it.
    PutDown(sender, true);
}

void TGorm::tbPointToClick()
{
    PutDown(Action("tbPointTo"), true);
    const int mode = Gorm().ViewMode;
    // A page of another view may still exist, so the view mode is tested along with the pointer.
    if (THmPage* page = HmPage(); page && mode == 3)
        page->PointerToolChosen();
    if (TImagePage* page = FirstPage(); page && mode == 1)
        page->PointerToolChosen();
    // A user-menu screen has no polyline to end.
    if (TImagePage* page = ImagePage(); page && mode == 2) {
        page->ToolType = 0;
        page->GeomKind = 0;
        page->setCursor(Qt::ArrowCursor);
    }
    ResetObjToolButtons();
}

// Sets the pen for new shapes and gives it to the selected shapes of the active page as well. The
// four buttons work as a group: all up, then the clicked one down, so clicking the active one
// again leaves it down.
void TGorm::TbSLineClick(QAction* sender)
{
    TProjectModel& g = Gorm();
    for (const char* name : kLineStyleButtons)
        PutDown(Action(name), false);
    const int tag = sender->data().toInt();
    g.GeomPenWidth = tag == 4 ? 1 : tag;
    g.GeomPenStyle = tag == 4 ? std::uint8_t(gfx::PenStyle::Dot) : std::uint8_t(gfx::PenStyle::Solid);
    PutDown(sender, true);
    THmPage* page = HmPage();
    if (!page)
        return;
    // The shapes are gathered first so that a selection without any shape records no empty undo
    // step.
    std::vector<TKaObj*> shapes;
    for (TKaObj* obj : page->Page.Selection)
        if (obj->ObjType == otShape)
            shapes.push_back(obj);
    if (shapes.empty())
        return;
    // The new pens are part of the page: kept when the page is left, undone
    // like any change.
    page->RecordUndo();
    for (TKaObj* shape : shapes) {
        gfx::Pen& pen = shape->Bmp.canvas().pen;
        pen.Width = g.GeomPenWidth;
        pen.Style = gfx::PenStyle(g.GeomPenStyle);
        // The object's bitmap is redrawn with the new pen before the object is invalidated.
        shape->BmpRePaint();
        shape->Invalidate();
    }
}

// Shows the model's current pen on the buttons, the reverse of TbSLineClick. Dotted wins whatever
// the width; a solid width of 2 takes index 1, TbDLine. A pen that matches no button leaves all
// four up, and the range test also keeps the index inside the array.
void TGorm::SyncLineStyleButtons()
{
    const TProjectModel& g = Gorm();
    for (const char* name : kLineStyleButtons)
        PutDown(Action(name), false);
    if (g.GeomPenStyle == std::uint8_t(gfx::PenStyle::Dot))
        PutDown(Action("TbDot"), true);
    else if (g.GeomPenStyle == 0 && g.GeomPenWidth >= 1 && g.GeomPenWidth <= 3)
        PutDown(Action(kLineStyleButtons[g.GeomPenWidth - 1]), true);
}

// Separators are actions too and are skipped. Each object button is judged by its present data, so
// the bit tool follows the type the panel model gave it; the shape bar has one answer for all its
// buttons, line styles included.
void TGorm::EnableObjectTools(const TMainState& state)
{
    // The buttons, never their bars: a disabled bar would keep every button
    // dead whatever a later activation enables.
    for (QAction* button : ObjToolBar->actions())
        if (!button->isSeparator())
            button->setEnabled(ObjectToolAllowed(state, button->data().toInt()));
    for (QAction* button : GeomToolBar->actions())
        if (!button->isSeparator())
            button->setEnabled(ShapeToolsAllowed(state));
}

} // namespace mw
