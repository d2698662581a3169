#pragma once
// The export of the object listing: the rows of the all-rows query with the
// display labels of its fields, written to a text file or a workbook. Each
// is written whole or not at all: a failure leaves an existing file as it
// was and names the file.
#include "objects/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QAbstractItemModel;

namespace prn {

// The message that labels a field of table ObjData, by its exact name; -1
// for any other name (it keeps its own label).
int ObjDataLabelMessage(const QString& field);

// What an export writes: the labels of the fields and the rows' values in
// field order (null for unset).
struct TListing {
    QStringList Labels;
    std::vector<QVariantList> Rows;
};

// Every row of model (fetching the rest first), with its column headers.
TListing ReadListing(QAbstractItemModel& model);

// The text form, UTF-8 with CR LF: per row a line of 62 "-", then a line
// "label = value" per field (an unset value gives nothing after " = ");
// after the last row 62 "-" without a line break.
QByteArray ListingText(const TListing& listing);

ka::Result WriteListingText(const QString& path, const TListing& listing);
// Row 1 the labels, then a row per listing row; every cell a text. Written
// under a temporary name beside path and renamed over it once complete.
ka::Result WriteListingWorkbook(const QString& path, const TListing& listing);

// Opens a written file with its associated program (QDesktopServices by
// default); tests replace it. Returns the one it replaces; an empty one
// restores the default.
using FileOpener = std::function<bool(const QString&)>;
FileOpener SetFileOpener(FileOpener opener);
bool OpenFile(const QString& path);

} // namespace prn
