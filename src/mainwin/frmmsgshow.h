#pragma once
// The check-result window: one line per problem the project check found.
// It docks across the bottom of the main window or floats; a double-click
// on a line opens the page it names and selects the objects at its place.
#include "mainwin/tooldock.h"

#include <QString>

class QListWidget;

namespace mw {

class TGorm;

// What a check line points at.
struct TCheckLineTarget {
    enum Kind { None, Page, System } What = None;
    int PageNo = 0;
    bool HasPosition = false;
    int X = 0; // panel pixels
    int Y = 0;
    QString TypeName; // the object's type label, between "[Error]" and " ["
    bool operator==(const TCheckLineTarget&) const = default;
};

// Reads a check line: "[Error]<type> [x,y] (<page word> n) : ..." names a
// page and a place, "... (<page word> n) ..." a page, a line with "System"
// (or the system word) page 0. A number that does not read whole, a
// negative one or a malformed place gives None: the line points nowhere.
TCheckLineTarget ParseCheckLine(const QString& line, const QString& pageWord, const QString& systemWord);

class TFrmMsgShow : public TToolDock {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 830;
    static constexpr int kDesignHeight = 123;

    explicit TFrmMsgShow(TGorm& gorm);

    QListWidget* lsbChk;
    bool DockingByCode = false; // the check is moving the window

    void FormShow();
    // The selected line opens its page and selects its objects.
    void lsbChkDblClick();
    // The window floats or docks by the user: the next check follows.
    void FormUnDock(bool floating);

private:
    TGorm& gorm_;
};

} // namespace mw
