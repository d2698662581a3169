#include "pageload.h"

#include "model/uiprompt.h"

#include <QtEndian>

namespace prj {

namespace {

constexpr std::size_t kBlockLengthSize = 4;

} // namespace

void ReportPageLoad(const PageLoadResult& result, int pageNo)
{
    if (result.Read.Ok && result.Damaged == 0 && result.OutsideScreen == 0)
        return;
    QString text = QStringLiteral("Page %1: %2 damaged record(s) could not be read and were left out; "
                                  "%3 object(s) beyond the screen were dropped.")
                       .arg(pageNo)
                       .arg(result.Damaged)
                       .arg(result.OutsideScreen);
    if (!result.Read.Ok)
        text += u'\n' + result.Read.Error;
    ui::ShowWarning(text);
}

std::vector<std::uint8_t> ClipboardBlock(std::span<const std::uint8_t> stream)
{
    std::vector<std::uint8_t> block(kBlockLengthSize);
    qToLittleEndian(std::uint32_t(stream.size()), block.data());
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

ReadResult ClipboardStream(std::span<const std::uint8_t> block, std::span<const std::uint8_t>& stream)
{
    stream = {};
    if (block.size() < kBlockLengthSize)
        return ReadResult::Failed(QStringLiteral("The clipboard holds no page data length; nothing is pasted."));
    const auto length = qFromLittleEndian<std::uint32_t>(block.data());
    if (length > block.size() - kBlockLengthSize)
        return ReadResult::Failed(
            QStringLiteral("The clipboard data is shorter than its length says; nothing is pasted."));
    stream = block.subspan(kBlockLengthSize, length);
    return {};
}

} // namespace prj
