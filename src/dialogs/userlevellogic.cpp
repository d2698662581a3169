/*
 * Copies passwords and levels between the project's fixed-size records and the dialog's rows. A
 * level out of range is loaded as -1, which the store step skips.
 */
#include "userlevellogic.h"

#include "model/projectmodel.h"
#include "objects/valuetext.h"
#include "project/projectnotifier.h"

namespace dlg {

TUserLevelRows LoadUserLevels()
{
    TUserLevelRows rows;
    const TProjectModel& g = Gorm();
    for (int i = 0; i < kUserLevelRows; ++i) {
        const TPasswordRec& rec = g.Passwords[std::size_t(i)];
        // The explicit length means that the array needs no terminating zero.
        rows[std::size_t(i)].Password = QString::fromLatin1(rec.Password.data(), kPasswordLength);
        rows[std::size_t(i)].Level = rec.Level >= 0 && rec.Level <= kMaxUserLevel ? rec.Level : -1;
    }
    return rows;
}

void StoreUserLevels(const TUserLevelRows& rows)
{
    TProjectModel& g = Gorm();
    for (int i = 0; i < kUserLevelRows; ++i) {
        const TUserLevelRow& row = rows[std::size_t(i)];
        TPasswordRec& rec = g.Passwords[std::size_t(i)];
        // Padding guarantees six characters for the copy loop below: "12" becomes "12" and four
        // blanks, then "120000". Longer input is cut to its first six.
        QString text = row.Password.left(kPasswordLength).leftJustified(kPasswordLength, u' ');
        ka::BlanksToZeros(text, kPasswordLength);
        // toLatin1 gives a zero byte for a character outside Latin-1.
        for (int c = 0; c < kPasswordLength; ++c)
            rec.Password[std::size_t(c)] = text[c].toLatin1();
        // A level outside the list (a damaged file) stays as it was.
        if (row.Level >= 0 && row.Level <= kMaxUserLevel)
            rec.Level = row.Level;
    }
    prj::MarkChanged();
}

} // namespace dlg
