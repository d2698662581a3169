/*
 * Builds the main window and carries it from start to close. Menus and tool bars are made from
 * tables, and each control is registered under its name; commands, enable states and captions
 * later find it by that name, so building comes before connecting. FormCreate then fills the
 * shared project model and applies the stored settings, or a first-start size when there are none.
 * Most menu commands hand over to the lifecycle functions and refresh the recent files afterwards.
 * FormClose runs the other way: it settles the project, stores settings and layout, and only then
 * empties the model.
 */
#include "gorm.h"

#include "comm/comprogbar.h"
#include "comm/seriallink.h"
#include "editor/frmmulticopy.h"
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "inspector/dlgprop.h"
#include "mainwin/aboutbox.h"
#include "mainwin/docklayout.h"
#include "mainwin/formlan.h"
#include "mainwin/frametreeview.h"
#include "mainwin/frmautosaveset.h"
#include "mainwin/gormlink.h"
#include "mainwin/lifecycle.h"
#include "mainwin/menutable.h"
#include "mainwin/tooldock.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/language.h"
#include "model/projectmodel.h"
#include "model/textcodepage.h"
#include "project/fontcheck.h"
#include "project/pagelist.h"
#include "project/panelimage.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "project/settingsfile.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QStyle>
#include <QStatusBar>
#include <QToolBar>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>

namespace mw {

namespace {

constexpr char kHelpFile[] = "Wemdo.html";
constexpr char kIconFile[] = "Wemdo.ico";
// A stored font size outside these (a damaged file) would leave the window unusable.
constexpr int kMinFontPoints = 6;
constexpr int kMaxFontPoints = 48;

// The QMenu test comes first because a QMenu is also a QWidget: the entry seen in the parent menu
// is its menuAction, and that is what has to be greyed.
void SetControlEnabled(QObject* control, bool enabled)
{
    if (auto* menu = qobject_cast<QMenu*>(control))
        menu->menuAction()->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(enabled);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(enabled);
}

// Same order as in SetControlEnabled. On a QMenu itself, setVisible would act on the popup window
// and not on the entry in its parent.
void SetControlVisible(QObject* control, bool visible)
{
    if (auto* menu = qobject_cast<QMenu*>(control))
        menu->menuAction()->setVisible(visible);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setVisible(visible);
    else if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setVisible(visible);
}

// Tool buttons drawn with the style's own pictures where one fits.
QIcon ToolIcon(const QWidget& window, const char* name)
{
    static const std::pair<const char*, QStyle::StandardPixmap> kIcons[] = {
        {"TbNew", QStyle::SP_FileIcon},
        {"TbOpen", QStyle::SP_DialogOpenButton},
        {"TbSave", QStyle::SP_DialogSaveButton},
        {"TbPrint", QStyle::SP_FileDialogDetailedView},
        {"TbUndo", QStyle::SP_ArrowBack},
        {"TbRedo", QStyle::SP_ArrowForward},
        {"TbDel", QStyle::SP_TrashIcon},
        {"TbCut", QStyle::SP_DialogDiscardButton},
        {"TbCopy", QStyle::SP_FileDialogContentsView},
        {"TbPaste", QStyle::SP_DialogApplyButton},
        {"TbViewPg", QStyle::SP_FileDialogListView},
        {"TbAddPg", QStyle::SP_FileDialogNewFolder},
        {"TbTranslate", QStyle::SP_MediaPlay},
        {"TbComWrt", QStyle::SP_ArrowDown},
        {"TbComRead", QStyle::SP_ArrowUp},
        {"TbZoomIn", QStyle::SP_TitleBarMaxButton},
        {"TbZoomOut", QStyle::SP_TitleBarMinButton},
        {"TbPrePg", QStyle::SP_MediaSkipBackward},
        {"TbNextPg", QStyle::SP_MediaSkipForward},
        {"TbStepUp", QStyle::SP_ArrowUp},
        {"TbStepDown", QStyle::SP_ArrowDown},
        {"TbStepLeft", QStyle::SP_ArrowLeft},
        {"TbStepRight", QStyle::SP_ArrowRight},
        {"TbSideUp", QStyle::SP_TitleBarShadeButton},
        {"TbSideDown", QStyle::SP_TitleBarUnshadeButton},
        {"TbSideLeft", QStyle::SP_MediaSeekBackward},
        {"TbSideRight", QStyle::SP_MediaSeekForward},
    };
    // Names are compared as text, since equal literals need not share an address. A tool without a
    // row gets a null icon.
    for (const auto& [tool, pixmap] : kIcons)
        if (std::string_view(tool) == name)
            return window.style()->standardIcon(pixmap);
    return {};
}

// A recent path shown as a menu caption: '&' would mark a key.
QString RecentFileCaption(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

// The last panel of a bar takes the rest of its width.
QLabel* StatusPanel(QStatusBar* bar, int width, bool last = false)
{
    auto* panel = new QLabel(bar);
    panel->setTextFormat(Qt::PlainText);
    // A panel of width 0 is hidden but still added and returned, so the panels after it keep their
    // index in StaBarPanels.
    if (width <= 0)
        panel->hide();
    else if (last)
        panel->setMinimumWidth(width);
    else
        panel->setFixedWidth(width);
    bar->addWidget(panel, last ? 1 : 0);
    return panel;
}

} // namespace

TGorm::TGorm(QWidget* owner) : QMainWindow(owner)
{
    setObjectName(QStringLiteral("Gorm"));
    setWindowTitle(QStringLiteral("Quorrelix"));

    // The start values of the project model; the record resets read the
    // default station, port and slave flags, so those come first.
    ResetGorm();
    TProjectModel& g = Gorm();
    g.DefStation = 1;
    g.LinkStation = 1;
    g.HasRtc = true;
    g.Com1Param = 4;
    g.Com2Param = 4;
    g.PortForAll = true;
    g.StationForAll = true;
    g.DefPort = 0;
    g.ReplyTimeoutTicks = 36;
    g.Com1Slave = false;
    g.Com2Slave = false;
    g.MmiType = 0;
    g.PlcType = 87;
    prj::AllocImageBuffer();
    prj::ResetProjectRecords(prj::ResetMoment::FormCreated);

    PageArea = new QMdiArea(this);
    PageArea->setObjectName(QStringLiteral("PageArea"));
    setCentralWidget(PageArea);
    // A page window's own close keys (Ctrl+F4, Ctrl+W) are menu keys here.
    connect(PageArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* window) {
        // The signal also comes with a null window when no page window is active any more.
        // Clearing the shortcuts again on a later activation changes nothing.
        if (window && window->systemMenu())
            for (QAction* action : window->systemMenu()->actions())
                action->setShortcuts({});
    });
    // From here the order matters: the Connect functions look controls up by name, and OnCommand
    // silently skips a name that is not registered yet, which would leave a dead menu item.
    BuildMenus();
    BuildToolBars();
    BuildStatusBars();
    link_ = std::make_unique<TGormLink>(*this);
    RegisterCommDialogs();
    RegisterObjectDialogs();
    RegisterSettingDialogs();
    ed::RegisterMultiCopyDialog();
    ConnectCommands();
    BuildObjTools();
    ConnectPageWindows();
    ConnectLanguageCommands();
    ConnectPageCommands();
    ConnectLayoutCommands();
    ConnectSettingCommands();
    ConnectImageCommands();
    SetControlEnabled(Control("MmClosePrj"), false);
    // However a project came (read, created, uploaded), the caption names it.
    connect(&prj::Notifier(), &prj::TProjectNotifier::ProjectOpened, this, &TGorm::ShowProjectCaption);

    prj::SetProjectHost(this);
    dlg::SetDialogHost(this);
    insp::SetDlgPropHost(this);
    // The inspector is made on demand with the dock as its parent, so Qt frees it together with
    // the dock.
    SetInspectorFactory([](QDockWidget& dock) { return new insp::TDlgProp(&dock); });
    SetMainForm(this);
    FormCreate();
}

TGorm::~TGorm()
{
    // The tool windows go while the main window is whole.
    delete FrameTreeView.data();
    delete DlgProp.data();
    // The main window is the host for the whole run; none is left behind it.
    if (&prj::ProjectHost() == this)
        prj::SetProjectHost(nullptr);
    // As with the project host, a role is given up only while this window still holds it; a host
    // set later by someone else stays in place.
    if (&ed::PageHost() == this)
        ed::SetPageHost(nullptr);
    if (&dlg::DialogHost() == this)
        dlg::SetDialogHost(nullptr);
    if (&insp::DlgPropHost() == this)
        insp::SetDlgPropHost(nullptr);
}

// Works through the table in one pass, so a menu must stand before its own entries: separators and
// items use the parent found in menus directly. A menu without a parent goes on the menu bar.
void TGorm::BuildMenus()
{
    Register(menuBar());
    QHash<QString, QMenu*> menus;
    for (const TMenuEntry& entry : MenuTable()) {
        const QString name = QString::fromLatin1(entry.Name);
        QMenu* parent = entry.Parent ? menus.value(QString::fromLatin1(entry.Parent)) : nullptr;
        QAction* action = nullptr;
        QObject* control = nullptr;
        if (entry.Kind == TMenuKind::Menu) {
            auto* menu = parent ? parent->addMenu(QString::fromUtf8(entry.Caption))
                                : menuBar()->addMenu(QString::fromUtf8(entry.Caption));
            menus.insert(name, menu);
            action = menu->menuAction();
            // For a menu, the QMenu is what gets named and registered, while tag, check, enabled
            // and visible state go to its menuAction. Action() makes the same step when the menu
            // is looked up later.
            control = menu;
        } else if (entry.Kind == TMenuKind::Separator) {
            action = parent->addSeparator();
            control = action;
        } else {
            action = parent->addAction(QString::fromUtf8(entry.Caption));
            control = action;
            if (entry.Shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.Shortcut)));
        }
        ui::Named(control, name, "TMenuItem");
        action->setData(entry.Tag);
        // Flags are bits that can be combined. The checkable state is set before the check,
        // because only a checkable action shows one.
        action->setCheckable(entry.Flags & mfCheckable);
        action->setChecked(entry.Flags & mfChecked);
        action->setEnabled(!(entry.Flags & mfOff));
        action->setVisible(!(entry.Flags & mfHidden));
        Register(control);
    }
}

void TGorm::BuildToolBars()
{
    const auto makeBar = [this](const char* name, const char* caption) {
        auto* bar = ui::Named(new QToolBar(QString::fromLatin1(caption), this), name, "TToolBar");
        addToolBar(Qt::TopToolBarArea, bar);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        Register(bar);
        return bar;
    };
    // Three rows, so that every button shows on a screen 1440 pixels wide:
    // the standard and object tools, the shapes and positions, and the text
    // tool bar, whose text box takes a row of its own.
    EditToolBar = makeBar("EditToolBar", "Standard");
    ObjToolBar = makeBar("ObjToolBar", "Objects");
    addToolBarBreak(Qt::TopToolBarArea);
    GeomToolBar = makeBar("GeomToolBar", "Shapes");
    PostSetToolBar = makeBar("PostSetToolBar", "Position");
    addToolBarBreak(Qt::TopToolBarArea);
    PosTooBar = makeBar("PosTooBar", "Text");

    // Adds one table's tools to a bar in table order. Buttons become actions, the other kinds
    // become widgets placed in the bar, and both end up in the same registry.
    const auto fill = [this](QToolBar* bar, std::span<const TToolEntry> tools) {
        for (const TToolEntry& tool : tools) {
            QObject* control = nullptr;
            switch (tool.Kind) {
            case TToolKind::Separator:
                bar->addSeparator();
                // Continues the loop, not just the switch: a separator has no control to name or
                // register, and control is still null here.
                continue;
            case TToolKind::Button: {
                QAction* action = bar->addAction(QString::fromUtf8(tool.Hint));
                action->setToolTip(QString::fromUtf8(tool.Hint));
                ui::Named(action, tool.Name, "TToolButton");
                action->setIcon(ToolIcon(*this, tool.Name));
                action->setEnabled(!tool.Off);
                control = action;
                break;
            }
            case TToolKind::Label: {
                auto* label = new QLabel(QString::fromUtf8(tool.Hint), bar);
                label->setTextFormat(Qt::PlainText);
                bar->addWidget(label);
                control = label;
                break;
            }
            case TToolKind::SpinBox: {
                auto* spin = new QSpinBox(bar);
                bar->addWidget(spin);
                control = spin;
                break;
            }
            case TToolKind::ComboBox: {
                auto* box = new QComboBox(bar);
                box->setMinimumContentsLength(8);
                bar->addWidget(box);
                control = box;
                break;
            }
            }
            // Register takes its key from objectName, so the name has to be set before the call
            // below.
            control->setObjectName(QString::fromLatin1(tool.Name));
            // Only labels, spin boxes and combo boxes pass this test. A button is a QAction and
            // already got its hint and enabled state in its case.
            if (auto* widget = qobject_cast<QWidget*>(control)) {
                widget->setToolTip(QString::fromUtf8(tool.Hint));
                widget->setEnabled(!tool.Off);
            }
            Register(control);
        }
    };
    fill(EditToolBar, EditToolBarTable());
    fill(PostSetToolBar, PostSetToolBarTable());
    // These pointers come from the registry, so both fill calls must have run. TbFont_Box is used
    // at once and therefore has to be in one of the two tables.
    TbState_Lab = qobject_cast<QLabel*>(Control("TbState_Lab"));
    TbState_UD = qobject_cast<QSpinBox*>(Control("TbState_UD"));
    TbState_Box = qobject_cast<QComboBox*>(Control("TbState_Box"));
    TbFont_Lab = qobject_cast<QLabel*>(Control("TbFont_Lab"));
    TbFont_Box = qobject_cast<QComboBox*>(Control("TbFont_Box"));
    // The panel fonts, by their index in an object's fontsize.
    TbFont_Box->addItems({QStringLiteral("5x8"), QStringLiteral("8x8"), QStringLiteral("8x12"), QStringLiteral("8x16")});
    // Adding items to an empty combo box selects the first one; -1 takes that back, so no font
    // shows until one is set.
    TbFont_Box->setCurrentIndex(-1);
    BuildTextToolBar();
}

void TGorm::BuildStatusBars()
{
    GormStaBar = new QStatusBar(this);
    GormStaBar->setObjectName(QStringLiteral("GormStaBar"));
    const int widths[] = {80, 260, 0, 300, 50};
    // The last of the five panels, where i + 1 is 5, gets the stretch. The third has width 0 and
    // is hidden, but it still takes index 2.
    for (std::size_t i = 0; i < std::size(widths); ++i)
        StaBarPanels.push_back(StatusPanel(GormStaBar, widths[i], i + 1 == std::size(widths)));
    setStatusBar(GormStaBar);
    // A second bar that starts hidden and is not made the window's status bar. Its panels are not
    // kept in StaBarPanels, so ClearStatusBar leaves them alone.
    ComStatus = new QStatusBar(this);
    ComStatus->setObjectName(QStringLiteral("ComStatus"));
    for (int width : {100, 200, 50})
        StatusPanel(ComStatus, width);
    ComStatus->hide();
}

// A null item is ignored, so callers can pass the result of a failed lookup or cast.
void TGorm::OnCommand(QAction* item, std::function<void()> run)
{
    if (!item)
        return;
    // triggered comes from a click or a shortcut, not from setChecked, so showing a state by code
    // runs no command. CommandRun goes out before the handler, so its listeners see the state from
    // before the command.
    connect(item, &QAction::triggered, this, [this, item, run = std::move(run)] {
        emit CommandRun(item->objectName());
        run();
    });
}

// A name that belongs to a menu or a widget fails the cast and is skipped like an unknown one.
void TGorm::OnCommand(const char* name, void (TGorm::*handler)())
{
    OnCommand(qobject_cast<QAction*>(Control(name)), [this, handler] { (this->*handler)(); });
}

void TGorm::ConnectCommands()
{
    // Names and handlers in one table, used twice: first for the menu items, then to find the
    // handler for a tool button by its Command.
    const std::pair<const char*, void (TGorm::*)()> commands[] = {
        {"MmNew", &TGorm::MmNewClick},           {"MmOpen", &TGorm::TbOpenClick},
        {"MmSave", &TGorm::TbSaveClick},         {"MmSaveAs", &TGorm::MmSaveAsClick},
        {"MmClosePrj", &TGorm::MmClosePrjClick}, {"MmExit", &TGorm::MmExitClick},
        {"MmVersion", &TGorm::MmVersionClick},   {"NvkHelp", &TGorm::NvkHelpClick},
        {"MmAutoSave", &TGorm::MmAutoSaveClick}, {"MmVert", &TGorm::MmVertClick},
        {"MmHorz", &TGorm::MmHorzClick},         {"MmCascade", &TGorm::MmCascadeClick},
        {"MmPtEnable", &TGorm::MmPtEnableClick}, {"MmPtDisable", &TGorm::MmPtDisableClick},
        {"MmComRead", &TGorm::MmComReadClick},   {"MmComWrt", &TGorm::MmComWrtClick},
        {"MmUserStart", &TGorm::MmUserStartClick}, {"MmUserMenu", &TGorm::MmUserMenuClick},
        {"MmPLCMoni", &TGorm::MmPLCMoniClick},   {"MmTimeOut", &TGorm::MmTimeOutClick},
        {"MmUserStartSet", &TGorm::MmUserStartSetClick}, {"MmUserMenuSet", &TGorm::MmUserMenuSetClick},
        {"MmComNum", &TGorm::MmComNumClick},     {"Ka041", &TGorm::Ka041Click},
        {"Ka021", &TGorm::Ka021Click},
        {"MmHMIProto", &TGorm::MmHMIProtocalClick}, {"MmModemSet", &TGorm::MmModemSetClick},
        {"MmPLCSet", &TGorm::MmPLCSetClick},     {"MmStartPg", &TGorm::MmStartPgClick},
        {"MmTranslate", &TGorm::MmTranslateClick}, {"MmSimOnLine", &TGorm::MmSimOnLineClick},
        {"MmSimOFFLine", &TGorm::MmSimOFFLineClick},
    };
    for (const auto& [name, handler] : commands)
        OnCommand(name, handler);
    // A tool button runs its menu item's command.
    for (const TToolEntry& tool : EditToolBarTable()) {
        // A button without a Command, or with one that is not in the table above, gets no handler
        // from this loop.
        if (!tool.Command)
            continue;
        const auto* command =
            std::find_if(std::begin(commands), std::end(commands),
                         [&tool](const auto& c) { return std::string_view(c.first) == tool.Command; });
        if (command != std::end(commands))
            OnCommand(tool.Name, command->second);
    }
    // MmCom is a menu, not an item, so its handler hangs on aboutToShow and runs each time before
    // the entries appear.
    if (auto* menu = qobject_cast<QMenu*>(Control("MmCom")))
        connect(menu, &QMenu::aboutToShow, this, &TGorm::MmComClick);
    // Item names count from 1, list indexes from 0: i = 2 connects MmFile3 to the third recent
    // file. i is captured by value, so each item keeps its own index.
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "MmFile" + QByteArray::number(i + 1);
        OnCommand(qobject_cast<QAction*>(Control(name.constData())), [this, i] { MmFile1Click(i); });
    }
}

// A second control with the same name replaces the first, so names must be unique across menus and
// tool bars.
void TGorm::Register(QObject* control) { controls_.insert(control->objectName(), control); }

// Gives null for an unknown name; callers that do not test the result rely on the tables holding
// it.
QObject* TGorm::Control(const char* name) const { return controls_.value(QString::fromLatin1(name)); }

// Lets callers treat a menu and an item alike. A registered widget, such as a label or a spin box,
// gives null here.
QAction* TGorm::Action(const char* name) const
{
    QObject* control = Control(name);
    if (auto* menu = qobject_cast<QMenu*>(control))
        return menu->menuAction();
    return qobject_cast<QAction*>(control);
}

// Takes nine tenths of the room, raised to the design size where that is larger and cut to the
// room last, so a small screen wins over the design size. A room of 1920 x 1080 gives 1728 x 972
// if the design size is no larger.
QSize FirstStartSize(QSize room)
{
    const QSize most(room.width() * 9 / 10, room.height() * 9 / 10);
    return most.expandedTo(QSize(kDesignWidth, kDesignHeight)).boundedTo(room);
}

// Sets the model's start values, then paths, language and messages, and the window size last. The
// constructor calls it at its end because the settings act on the tool bars and the link, which
// must exist by then.
void TGorm::FormCreate()
{
    TProjectModel& g = Gorm();
    g.UserMenuRecs.clear();
    g.RecentFiles.clear();
    g.UserMenuOffsets.clear();
    g.MsgList.clear();
    g.StartScreenRec = std::make_unique<PgDataStr>();
    g.ViewMode = 3;
    g.PlcSlaveMode = 0;
    g.PageZoom = 4;

    g.AppPath = mdl::ComputeAppPath();
    g.UserPath = mdl::ComputeUserPath();
    g.SysLangId = std::uint16_t(QLocale::system().language());
    // A missing icon leaves the window system's own.
    const QString icon = g.AppPath + QLatin1String(kIconFile);
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));

    // English on every system, whatever its language.
    g.LangIndex = mdl::kLangEng;
    // The messages have to be loaded before the caption prefix at the end of this function is read
    // from them.
    mdl::LoadMessageList(mdl::kLangEng);
    mdl::ApplyTextCodePage();
    KaType().InitModelContext();

    // A base size that holds only until the stored size or the first-start size replaces it below.
    resize(kDesignWidth, kDesignHeight);
    // The list of ports is taken once for the start; OpenStartProject drops it again when the
    // start is over.
    startPorts_ = comm::AvailablePorts();
    prj::TSettingsFile settings;
    if (prj::ReadSettingsFile(settings)) {
        ApplySettings(settings);
        RestoreStandardToolBar();
    } else {
        // Without a settings file only the default port is selected, and the standard tool bar
        // stays where BuildToolBars put it.
        SelectSerialPort(settings.ComPort);
        g.OpenDlgInitialDir = g.UserPath + QStringLiteral("DocFiles");
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            const QSize size = FirstStartSize(room.size());
            resize(size);
            // Centres the window in the available area. A size of 1728 x 972 in a room of 1920 x
            // 1080 at the origin puts the corner at 95, 53.
            move(room.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }

    g.CaptionPrefix = ui::MessageText(32) + QStringLiteral(" - ");
}

// Carries the values of a settings file that was read into the model, the link port and the
// window. Sizes and the font are checked on the way; the folders, recent files and auto-save
// values are taken as they stand.
void TGorm::ApplySettings(const prj::TSettingsFile& settings)
{
    TProjectModel& g = Gorm();
    g.FileVersion = settings.Version;
    SelectSerialPort(settings.ComPort);
    linkPort_.Baud = settings.Baud;
    linkPort_.Parity = 2; // the panel speaks 7 data bits, even parity, 1 stop bit
    linkPort_.StopBits = 1;
    linkPort_.DataBits = 7;

    // The size first, then the state; a stored size larger than the screen
    // (another screen, a damaged file) is cut to it.
    QSize size(std::max(settings.Width, 1), std::max(settings.Height, 1));
    // The lower limit of 1 above keeps a zero or negative stored size from reaching resize.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    // Only the low byte counts: 0x0102 gives 2, maximized. 1 is minimized and any other value a
    // normal window, the same codes that CollectWindowSettings writes.
    const auto state = std::int8_t(settings.WindowState & 0xFF);
    setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);

    g.OpenDlgInitialDir = settings.Path;
    g.BmpDlgDir = settings.BmpPath;
    g.RecentFiles = settings.RecentFiles;
    // New objects take this font: a name that is no installed family (a
    // generic name such as "Sans Serif", a face since removed) keeps the
    // default, which is.
    if (prj::FamilyInstalled(settings.FontName)) {
        // The window takes the substitute face, while the model keeps the stored name for new
        // objects.
        QFont mainFont = font();
        mainFont.setFamily(gfx::SubstituteFace(settings.FontName));
        g.Font.Name = settings.FontName;
        // A size of 0 or less leaves both font sizes alone. A larger one is clamped, so 500
        // becomes 48 in the window and in the model.
        if (settings.FontSize > 0) {
            const int points = std::clamp(settings.FontSize, kMinFontPoints, kMaxFontPoints);
            mainFont.setPointSize(points);
            g.Font.Size = points;
        }
        setFont(mainFont);
    }
    g.AutoSave = settings.AutoSave;
    g.AutoSaveMinutes = settings.AutoSaveMinutes;
}

void TGorm::showEvent(QShowEvent* event)
{
    // Qt sends a show event each time the window reappears, for instance after being minimized;
    // the flag keeps the captions from being loaded more than once.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TGorm::changeEvent(QEvent* event)
{
    // The same event type reports gaining and losing activation, so only the gain refreshes the
    // controls.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QMainWindow::changeEvent(event);
}

void TGorm::FormShow()
{
    // The captions are loaded before the recent files are written into their items, so that file
    // names set here are not overwritten by the form's texts.
    ui::LoadFormLan(*this, Gorm().LangIndex);
    ShowRecentFiles();
}

void TGorm::ShowRecentFiles()
{
    const QStringList& recent = Gorm().RecentFiles;
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "MmFile" + QByteArray::number(i + 1);
        QAction* item = Action(name.constData());
        if (!item)
            continue;
        // Items beyond the end of the list are hidden and keep their old text; entries after the
        // fifth have no item and do not show.
        item->setVisible(i < recent.size());
        if (i < recent.size())
            item->setText(RecentFileCaption(recent[i]));
    }
    if (QAction* separator = Action("MmOldFileRec"))
        separator->setVisible(!recent.isEmpty());
}

TMainState TGorm::MainState() const
{
    const TProjectModel& g = Gorm();
    // The values are given by position and must follow the field order of TMainState. The three
    // flags tell whether there are page records, open page windows and a first page.
    return {g.ViewMode, g.PlcType, !g.PageRecs.empty(), !PageWins().isEmpty(), FirstPage() != nullptr};
}

// Applies a list of changes in order, so a later change to the same control wins. Names without a
// control are passed over.
void TGorm::ApplyChanges(const std::vector<TControlChange>& changes)
{
    for (const TControlChange& change : changes) {
        QObject* control = Control(change.Name);
        if (!control)
            continue;
        switch (change.Change) {
        case TChange::Enable:
        case TChange::Disable:
            SetControlEnabled(control, change.Change == TChange::Enable);
            break;
        case TChange::Hide:
        case TChange::Show:
            SetControlVisible(control, change.Change == TChange::Show);
            break;
        case TChange::Check:
        case TChange::Uncheck:
            if (QAction* item = Action(change.Name)) {
                // Makes the item checkable even if its table entry did not, since otherwise the
                // check would not show.
                item->setCheckable(true);
                item->setChecked(change.Change == TChange::Check);
            }
            break;
        }
    }
}

void TGorm::FormActivate()
{
    const TMainState state = MainState();
    // The mw:: prefix is needed: without it the name would mean this member function, which takes
    // no state.
    ApplyChanges(mw::FormActivate(state));
    // The object tools are left alone in just one case, a key string machine in view mode 3; any
    // other machine or mode has them set here.
    if (!IsKeyStringMachine(state.PlcType) || state.ViewMode != 3)
        EnableObjectTools(state);
}

void TGorm::EnableMainControls() { ApplyChanges(mw::EnableMainControls()); }

void TGorm::OpenStartProject(const QString& path)
{
    // The guard clears the port list on every way out, including an empty path and a file that
    // fails to read.
    const auto started = qScopeGuard([this] { startPorts_.reset(); });
    if (path.isEmpty())
        return;
    TProjectModel& g = Gorm();
    // What the file's reading has to tell waits for the windows to stand.
    const ui::THeldMessages held;
    prj::SetModified(false);
    // A failed read ends here, before the project flags, the layout or the recent files are
    // touched.
    if (!lifecycle::ReadProjectFile(path))
        return;
    g.HasProjFile = true;
    g.Compiled = true;
    g.ViewMode = 3;
    RestoreLayout();
    // The folder and name are taken from the model after the read, not from the path argument. The
    // menu is refreshed next because the entry was just added.
    lifecycle::AddRecentFile(g.OpenDlgInitialDir + u'/' + g.ProjFileName + QStringLiteral(".qvf"));
    ShowRecentFiles();
    FormActivate();
}

void TGorm::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

// False means the window must stay open, and closeEvent then ignores the event. Both refusals come
// before anything is stored or cleared, so a refused close leaves the settings and the model to go
// on with.
bool TGorm::FormClose()
{
    // A transfer in progress owns the port and the image: it ends first.
    if (ComProgBar && ComProgBar->isVisible())
        return false;
    if (!lifecycle::CloseCurrentProject())
        return false;
    // The port is closed by the link when its transfer ends; none is open
    // now that the close is certain.
    lifecycle::CloseProjectAndSaveSettings();
    // The standard tool bar's place, read back at the next start.
    TIniFile layout = OpenLayoutFile();
    SaveDockState(layout, *EditToolBar, kToolBarSections[0], Qt::TopDockWidgetArea);
    // saveState gives raw bytes; base64 turns them into text that fits on one line of the layout
    // file.
    layout.WriteString(kWindowStateSection, kWindowStateKey, QString::fromLatin1(saveState().toBase64()));
    // mkpath also creates missing parent folders and does nothing when the folder exists. It comes
    // before UpdateFile, which writes the file.
    QDir().mkpath(Gorm().UserPath);
    layout.UpdateFile();
    // The model is emptied only after the settings are stored, as the recent files are among the
    // values read back at the next start. The current-record pointers are set to null along with
    // their lists, so that nothing later in the shutdown follows them.
    TProjectModel& g = Gorm();
    prj::ReplacePages({});
    g.SysPgJumps.clear();
    g.CurSysPgJump = nullptr;
    g.ImageBuf.clear();
    g.ImageLen = 0;
    g.PageOffsets.clear();
    g.UserMenuOffsets.clear();
    g.UserMenuRecs.clear();
    g.StartScreenRec.reset();
    g.CurPageRec = nullptr;
    g.PageTableBuf.clear();
    g.PageTableLen = 0;
    g.RecentFiles.clear();
    return true;
}

// --- commands ---

void TGorm::MmExitClick() { close(); }

void TGorm::MmVersionClick()
{
    TAboutBox box(this);
    ui::ExecModal(box);
}

QString TGorm::HelpFilePath() { return Gorm().AppPath + QLatin1String(kHelpFile); }

void TGorm::NvkHelpClick()
{
    const QString path = HelpFilePath();
    // openUrl is tried only when the path is an existing file; a missing file and a failed start
    // of the viewer end in the same message.
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ui::ShowError(QStringLiteral("The help file \"%1\" cannot be opened.").arg(path), this);
}

void TGorm::MmAutoSaveClick() { lifecycle::AutoSaveSettings(); }

void TGorm::MmVertClick() { TileWindows(Qt::Vertical); }

void TGorm::MmHorzClick() { TileWindows(Qt::Horizontal); }

void TGorm::MmCascadeClick() { PageArea->cascadeSubWindows(); }

void TGorm::MmPtEnableClick()
{
    // The two items work as a pair, and each handler sets both by hand. The checks come before the
    // redraw, as DrawGridDots is called without an on or off value.
    Action("MmPtEnable")->setChecked(true);
    Action("MmPtDisable")->setChecked(false);
    for (THmPage* page : PageWins())
        page->DrawGridDots();
}

void TGorm::MmPtDisableClick()
{
    Action("MmPtEnable")->setChecked(false);
    Action("MmPtDisable")->setChecked(true);
    for (THmPage* page : PageWins())
        page->DrawGridDots();
}

void TGorm::MmNewClick()
{
    // The recent files are shown again after each of these project commands, whether or not it
    // went through, as the call returns nothing to tell.
    lifecycle::NewProject();
    ShowRecentFiles();
}

void TGorm::TbOpenClick()
{
    lifecycle::OpenProject();
    ShowRecentFiles();
}

// A save may take a new name (Save As), which joins the recent files.
void TGorm::TbSaveClick()
{
    lifecycle::SaveProject();
    ShowRecentFiles();
}

void TGorm::MmSaveAsClick()
{
    lifecycle::SaveProjectAs();
    ShowRecentFiles();
}

void TGorm::MmClosePrjClick()
{
    lifecycle::CloseProject();
    ShowRecentFiles();
}

void TGorm::MmFile1Click(int index)
{
    // index counts from 0. The menu is rebuilt afterwards, since opening may have changed the
    // list.
    lifecycle::OpenRecentProject(index);
    ShowRecentFiles();
}

void TGorm::Ka041Click()
{
    lifecycle::OpenUserMenu(0);
    // The user menu is closed like a project.
    SetControlEnabled(Control("MmClosePrj"), Gorm().ViewMode == 2);
}

void TGorm::Ka021Click()
{
    // Differs from Ka041Click only in the argument, 1 in place of 0.
    lifecycle::OpenUserMenu(1);
    SetControlEnabled(Control("MmClosePrj"), Gorm().ViewMode == 2);
}

// --- project host ---

QString TGorm::MenuCaption(const QString& name) const
{
    // The temporary byte array lives until the end of this statement, long enough for the lookup.
    // An unknown name gives an empty caption.
    const QAction* action = Action(name.toLatin1().constData());
    if (!action)
        return {};
    return ui::MenuItemCaption(action->text());
}

// The open dialog starts where the project lies.
QString TGorm::ProjectFolder() const { return Gorm().OpenDlgInitialDir; }

int TGorm::LogicalDpiX() const { return logicalDpiX(); }

void TGorm::SetCaption(const QString& text) { setWindowTitle(text); }

void TGorm::ShowProjectCaption()
{
    const TProjectModel& g = Gorm();
    // In view mode 2 a user menu is open, so the caption shows the menu's name in place of a
    // project file.
    SetCaption(g.CaptionPrefix + (g.ViewMode == 2 ? MenuCaption(QStringLiteral("MmMenuSet")) : g.OpenDlgFileName));
}

void TGorm::ClearStatusBar()
{
    for (QLabel* panel : StaBarPanels)
        panel->clear();
}

prj::TWindowSettings TGorm::CollectWindowSettings()
{
    prj::TWindowSettings s;
    // The state is read before showNormal below, which would otherwise make every window look
    // normal.
    s.State = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    if (s.State != 0)
        showNormal();
    // For a maximized or minimized window the size stored is the one it returns to, so the next
    // start has a sensible size to restore to. If Qt knows no such geometry, the current size is
    // used.
    const QSize size = s.State != 0 && normalGeometry().isValid() ? normalGeometry().size() : this->size();
    s.Width = size.width();
    s.Height = size.height();
    // The family the window really shows: the family it asked for may be a
    // generic name ("Sans Serif"), which new objects cannot be given.
    s.FontName = gfx::FamilyOf(QFontInfo(font()).family());
    // pointSize is -1 for a font set in pixels; ApplySettings ignores such a value when it is read
    // back.
    s.FontSize = font().pointSize();
    return s;
}

void TGorm::ShowProjectModel()
{
    ShowObjToolsByModel();
    // Panels of their own, which no object text overwrites.
    StaBarPanels[kControllerPanel]->setText(QStringLiteral("Device Type: ") + KaType().MachineName(Gorm().PlcType));
    // value() gives an empty name for a model that is not in the list, so the label then stands
    // alone.
    StaBarPanels[kPanelModelPanel]->setText(QStringLiteral("Qv Type: ") + KaType().ModelNames.value(Gorm().MmiType));
    ShowEnableUD();
}

bool TGorm::RunAutoSaveDialog() { return TFrmAutoSaveSet::Run(this); }

// Returns a copy, so a caller cannot change the window's port settings through it.
prj::TLinkPortSettings TGorm::LinkPort() const { return linkPort_; }

} // namespace mw
