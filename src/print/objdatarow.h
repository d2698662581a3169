#pragma once
// The object listing: one row per screen object and per page-level and
// project-wide record, telling where it sits and which controller devices
// it reads, writes and notifies. Rows are built from the project in memory
// (pages rebuilt off screen at zoom 1) and stored by TObjDataStore.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

class TKaObj;

namespace prn {

// The columns of table ObjData, in the order they are written.
inline constexpr std::array<const char*, 17> kObjDataColumns = {
    "ObjID",     "ObjName", "ObjLoc",    "ObjSize",  "ObjType", "PageNum",  "Page",   "ReadAddr", "ReadID",
    "ReadPort",  "WriteAddr", "WriteID", "WritePort", "CallAddr", "CallID", "CallPort", "Descript"};

// The device columns of one reference; unset (NULL) when its address has no
// text. The port is unset for any port but 0 (COM1) and 1 (COM2).
struct TObjDataRef {
    QString Addr;
    int ID = 0;
    std::optional<QString> Port;

    bool operator==(const TObjDataRef&) const = default;
};

struct TObjDataRow {
    int ObjID = 0; // running number within one fill, from 0
    QString ObjName;
    QString ObjLoc; // "(x,y)" of an object; empty for a record
    QString ObjSize; // "(w,h)" of an object; empty for a record
    int ObjType = 0; // object type 1..21, or record code 1000..1009
    int PageNum = 0; // 0 project-wide, p + 1 page p, N + 1 boot screen
    QString Page;
    std::optional<TObjDataRef> Read, Write, Call;
    QString Descript; // always empty

    // The 17 column values in column order; unset ones are null.
    QVariantList Values() const;
};

// What a fill lists.
enum class TObjDataView {
    None, // nothing (no page to show)
    Page, // the records and objects of one page
    Project, // the project-wide records
    BootScreen, // the objects of the open boot-screen page
    All, // all of them: project, each page, boot screen
};

// Builds the rows of a view; ObjID counts from 0 in the order the rows are
// made.
class TObjDataBuilder {
public:
    std::vector<TObjDataRow> Rows;

    void AddProjectRows();
    // Page p of Gorm().PageRecs rebuilt off screen; nothing for an index
    // outside the list.
    void AddPageRows(int p);
    // Only while a boot-screen page is open.
    void AddBootScreenRows();

private:
    TObjDataRow& NewRow(int code, int pageNum, const QString& name);
    void AddObject(const TKaObj& obj, int pageNum);
};

// The rows of a view; page is the page index for TObjDataView::Page.
std::vector<TObjDataRow> ObjDataRows(TObjDataView view, int page = 0);

// The Page text of a page number with n project pages: the project level,
// "<pages> <index>" or the boot screen.
QString ObjDataPageText(int pageNum, int pageCount);

} // namespace prn
