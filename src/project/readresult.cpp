/*
 * Turns a stopped walk or a damaged record into a failed result whose message names the data and
 * the offset.
 */
#include "readresult.h"

#include "objects/recordwalker.h"

namespace prj {

ka::Result WalkStopped(const ka::RecordWalker& walker, const QString& what)
{
    // The offset goes into the result as well as into the text.
    const std::size_t at = walker.Offset();
    switch (walker.Error()) {
    case ka::WalkError::RecordTooShort:
        return ka::Result::Failed(
            QStringLiteral("The record at offset %1 of %2 has a length below its 4-byte head; the rest is not read.")
                .arg(at)
                .arg(what),
            at);
    case ka::WalkError::RunsPastEnd:
        return ka::Result::Failed(
            QStringLiteral("The record at offset %1 of %2 runs past its end; the rest is not read.").arg(at).arg(what),
            at);
    case ka::WalkError::None: break;
    }
    // A walk that ended without an error gives the default result, which counts as success.
    return {};
}

ka::Result DamagedRecord(std::uint16_t code, std::size_t offset, const QString& what)
{
    // The name of the data is filled in last, so a percent sign in it is not taken for a place
    // marker.
    return ka::Result::Failed(QStringLiteral("The record %1 at offset %2 of %3 is damaged; the rest is not read.")
                                  .arg(code)
                                  .arg(offset)
                                  .arg(what),
                              offset);
}

} // namespace prj
