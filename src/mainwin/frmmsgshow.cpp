/*
 * Turns a double-clicked check line into a place in the editor. ParseCheckLine works from the text
 * and two message words alone, so it needs no window. lsbChkDblClick feeds it the current line,
 * checks the page number against the project's page records, opens the page through the page list
 * and then selects objects by position and type label. The page has to be opened first, because
 * the objects are looked up in the page window's own data.
 */
#include "mainwin/frmmsgshow.h"

#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "ui/uiprompt.h"

#include <QListWidget>
#include <optional>

namespace mw {

namespace {

const QString kErrorMark = QStringLiteral("[Error]");

// A whole decimal number, 0 or more; nullopt otherwise.
std::optional<int> Number(QStringView text)
{
    // toInt leaves ok false for an empty, mixed or overflowing text; "-1" does parse, so the sign
    // needs its own test.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// With the page word "Page", "[Error]Lamp [16,24] (Page 3) : x" has the word at 21 and the number
// at 26, giving page 3, type "Lamp" and place 16, 24.
TCheckLineTarget ParseCheckLine(const QString& line, const QString& pageWord, const QString& systemWord)
{
    TCheckLineTarget target;
    // An empty page word would match at index 0 of every line, so it counts as not found.
    const qsizetype word = pageWord.isEmpty() ? -1 : line.indexOf(pageWord);
    if (word < 0) {
        if (line.contains(QLatin1String("System")) || (!systemWord.isEmpty() && line.contains(systemWord)))
            target.What = TCheckLineTarget::System;
        return target;
    }
    // Skips the word and the one character after it. If that runs past the end of the line, no ')'
    // is found and the slice below is not taken.
    const qsizetype numberAt = word + pageWord.size() + 1;
    const qsizetype close = line.indexOf(u')', numberAt);
    const std::optional<int> page = close < 0 ? std::nullopt : Number(QStringView(line).sliced(numberAt, close - numberAt));
    if (!page)
        return {};
    target.What = TCheckLineTarget::Page;
    target.PageNo = *page;

    const qsizetype mark = line.indexOf(kErrorMark);
    if (mark < 0)
        return target;
    const qsizetype nameAt = mark + kErrorMark.size();
    const qsizetype open = line.indexOf(u'[', nameAt);
    // A bracket behind the page word belongs to the message text, not to a place.
    if (open < 0 || open > word)
        return target; // a page line without a place
    target.TypeName = line.mid(nameAt, open - nameAt);
    if (target.TypeName.endsWith(u' '))
        target.TypeName.chop(1);
    const qsizetype comma = line.indexOf(u',', open);
    const qsizetype end = comma < 0 ? -1 : line.indexOf(u']', comma);
    if (end < 0 || end > word)
        return {};
    const std::optional<int> x = Number(QStringView(line).sliced(open + 1, comma - open - 1));
    const std::optional<int> y = Number(QStringView(line).sliced(comma + 1, end - comma - 1));
    if (!x || !y)
        return {};
    target.HasPosition = true;
    target.X = *x;
    target.Y = *y;
    return target;
}

TFrmMsgShow::TFrmMsgShow(TGorm& gorm) : TToolDock(&gorm), gorm_(gorm)
{
    ui::Named(this, "FrmMsgShow", "TFrmMsgShow");
    setWindowTitle(ui::MessageText(kMsgMessageDisplay));
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    lsbChk = ui::Named(new QListWidget(this), "lsbChk", "TListBox");
    lsbChk->setUniformItemSizes(true);
    lsbChk->setStyleSheet(QStringLiteral("QListWidget::item { height: 15px; }"));
    setWidget(lsbChk);
    resize(kDesignWidth, kDesignHeight);
    connect(lsbChk, &QListWidget::itemDoubleClicked, this, [this] { lsbChkDblClick(); });
    connect(this, &QDockWidget::topLevelChanged, this, &TFrmMsgShow::FormUnDock);
}

void TFrmMsgShow::FormShow() { ui::LoadFormLan(*this, Gorm().LangIndex); }

void TFrmMsgShow::FormUnDock(bool floating)
{
    if (!DockingByCode)
        Gorm().MsgWinFloating = floating;
}

void TFrmMsgShow::lsbChkDblClick()
{
    const QListWidgetItem* item = lsbChk->currentItem();
    if (!item)
        return;
    const TCheckLineTarget target =
        ParseCheckLine(item->text(), ui::MessageText(kMsgPageNumber), ui::MessageText(kMsgSystem));
    const TProjectModel& g = Gorm();
    if (target.What == TCheckLineTarget::None || std::size_t(target.PageNo) >= g.PageRecs.size())
        return;
    TPgListFrm* list = PgListFrm();
    list->FillList();
    list->PgListBx->setCurrentRow(target.PageNo);
    list->PgListBxDblClick();
    THmPage* page = HmPage();
    // The page window may be missing or still show another page; selecting there would mark the
    // wrong objects.
    if (!target.HasPosition || !page || page->Page.PageNo != target.PageNo)
        return;
    THmPageData& data = page->Page;
    data.ClearSelection();
    // The line's position is the record's, in panel pixels: compared in
    // the same measure, objects on panels of double-width dots are found too.
    for (const std::unique_ptr<TKaObj>& obj : data.Objects) {
        const TObjRecHead head = obj->RecHeadGeometry();
        if (head.X0 == target.X && head.Y0 == target.Y && gorm_.ObjectLabel(obj->ObjType) == target.TypeName)
            data.Select(*obj);
    }
    page->update();
}

} // namespace mw
