// Arbitrary bytes as the layout file: every place read is a number or its
// default and a floating one lands on the screens; a key written reads back
// at once and after a write and read of the whole text; the main window's
// state stored in it is refused or applied, never trusted further.
#include "fuzzapp.h"
#include "mainwin/docklayout.h"

#include <QByteArray>
#include <QMainWindow>
#include <QToolBar>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TIniFile ini = TIniFile::FromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QList<QRect> screens{QRect(0, 0, 800, 600)};
    for (const QString& section : {QStringLiteral("ToolBar1"), QStringLiteral("TreeViewPage"),
                                   QStringLiteral("ObjInspector")}) {
        const mw::TDockPlace place = mw::ReadDockPlace(ini, section, QSize(100, 50));
        const QRect placed = mw::ClampToScreens(QRect(place.Left, place.Top, place.Width, place.Height), screens);
        if (!screens[0].contains(placed))
            fuzz_app::StopOnFault("layoutfile", "a floating place off the screens");
    }
    const mw::TDockPlace written{true, false, -2, 3, 40, 30};
    mw::WriteDockPlace(ini, QStringLiteral("ObjInspector"), written);
    if (mw::ReadDockPlace(ini, QStringLiteral("ObjInspector"), {}) != written)
        fuzz_app::StopOnFault("layoutfile", "a written place reads back otherwise");
    const TIniFile again = TIniFile::FromBytes(ini.Text());
    if (mw::ReadDockPlace(again, QStringLiteral("ObjInspector"), {}) != written)
        fuzz_app::StopOnFault("layoutfile", "a written place reads back otherwise from the text");

    static QMainWindow* window = [] {
        auto* w = new QMainWindow;
        auto* bar = new QToolBar(w);
        bar->setObjectName(QStringLiteral("EditToolBar"));
        w->addToolBar(bar);
        return w;
    }();
    window->restoreState(QByteArray::fromBase64(ini.ReadString(mw::kWindowStateSection, mw::kWindowStateKey).toLatin1()));
    return 0;
}
