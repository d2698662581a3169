#pragma once
// A page window on a 128 x 64 panel with the project's messages, a page host
// that records what the page asks of the main window, and mouse events sent
// exactly as the window system sends them.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "editor/pagehost.h"
#include "model/katypedata.h"
#include "model/language.h"
#include "model/projectmodel.h"
#include "objects/kaobjtype.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace page_testing {

// GridShown, Transfer and PictureMode are answers a test sets for the page to read, while Status,
// Enabled and the three boxes keep what the page last sent.
class FakePageHost : public ed::TPageHost {
public:
    std::map<int, QString> Status;
    bool GridShown = true;
    bool Transfer = false;
    int PointerChosen = 0;
    std::map<QString, bool> Enabled;

    bool TransferRunning() const override { return Transfer; }
    void SetStatusText(int panel, const QString& text) override { Status[panel] = text; }
    // Counts the request, then calls back into the page as the view mode directs: mode 1 goes to
    // the first image page, the others to the current page window. With no such page only the
    // count changes.
    void SelectPointerTool() override
    {
        ++PointerChosen;
        if (Gorm().ViewMode == 1) {
            if (TImagePage* page = FirstPage())
                page->PointerToolChosen();
        } else if (THmPage* page = HmPage()) {
            page->PointerToolChosen();
        }
    }
    bool GridDotsShown() const override { return GridShown; }
    void SetEnabled(std::initializer_list<const char*> names, bool on) override
    {
        for (const char* name : names)
            Enabled[QString::fromLatin1(name)] = on;
    }

    std::map<QString, bool> Checks; // what the page reads and sets
    bool PictureMode = false;
    ed::TStateBox States;
    ed::TTextBox Text;
    ed::TFontBox Font;
    int PictureFileRuns = 0;
    bool Checked(const char* name) const override
    {
        // find() keeps a read from adding an entry; a name not in the map counts as unchecked.
        const auto it = Checks.find(QString::fromLatin1(name));
        return it != Checks.end() && it->second;
    }
    void SetChecked(const char* name, bool on) override { Checks[QString::fromLatin1(name)] = on; }
    QString ToolHint(const char* name) const override { return QStringLiteral("hint of ") + QLatin1String(name); }
    bool PictureModeDown() const override { return PictureMode; }
    void ShowStateBox(const ed::TStateBox& box) override { States = box; }
    void ShowTextBox(const ed::TTextBox& box) override { Text = box; }
    void ShowFontBox(const ed::TFontBox& box) override { Font = box; }
    void PictureFileCommand() override { ++PictureFileRuns; }
};

class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        ResetKaType();
        Gorm().AppPath = QApplication::applicationDirPath() + u'/';
        mdl::LoadMessageList(mdl::kLangEng);
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        Gorm().GridWidth = 1;
        Gorm().GridHeight = 1;
        Gorm().PageZoom = 4;
        Gorm().ObjDataAddr = 0;
        Gorm().ObjDataAddrEnd = 0x40000;
        Gorm().ViewMode = 3;
        previous_ = ed::SetPageHost(&Host);
    }
    void TearDown() override
    {
        // The page goes first, while the host and the project state its destructor may use are
        // still in place.
        page_.reset();
        ed::SetPageHost(previous_);
        ResetGorm();
        ResetKaType();
    }

    // A page window at zoom, shown and current.
    THmPage& OpenPage(int zoom)
    {
        // The zoom must be set first because the page takes it over when it is built. A second
        // call builds the new page before the old one is destroyed, and references from the first
        // call then dangle.
        Gorm().PageZoom = zoom;
        page_ = std::make_unique<THmPage>();
        page_->show();
        SetHmPage(page_.get());
        return *page_;
    }

    static void Send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                     Qt::KeyboardModifiers keys = {})
    {
        QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, keys);
        QApplication::sendEvent(&w, &e);
    }

    static void Press(QWidget& w, QPoint at, Qt::KeyboardModifiers keys = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(w, QEvent::MouseButtonPress, at, b, b, keys);
    }
    static void Move(QWidget& w, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        // A move has no button of its own, only those held; passing NoButton as held makes it a
        // hover.
        Send(w, QEvent::MouseMove, at, Qt::NoButton, held);
    }
    static void Release(QWidget& w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
    }
    static void Drag(QWidget& w, QPoint from, QPoint to)
    {
        Press(w, from);
        Move(w, to);
        Release(w, to);
    }
    static void Click(QWidget& w, QPoint at)
    {
        Press(w, at);
        Release(w, at);
    }
    // A double-click: press, release, the double-click, release. (The window
    // system also sends a press flagged as the cause of the double-click
    // before it, which the page ignores; no public call makes that flag.)
    static void DoubleClick(QWidget& w, QPoint at)
    {
        Click(w, at);
        Send(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Release(w, at);
    }

    FakePageHost Host;
    std::unique_ptr<THmPage> page_;

private:
    ed::TPageHost* previous_ = nullptr;
};

} // namespace page_testing
