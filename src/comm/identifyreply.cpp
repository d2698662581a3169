/*
 * Decodes the identify answer from fixed byte positions, with its wider numbers read high byte
 * first.
 */
#include "identifyreply.h"

#include "objects/bigendian.h"
#include "project/systemarea.h"

std::optional<TIdentifyReply> TIdentifyReply::Parse(std::span<const std::uint8_t> data)
{
    if (data.size() < std::size_t(kLength))
        return std::nullopt;
    TIdentifyReply r;
    // Both values share one byte: 0x21 gives model 1 and variant 2.
    r.Model = data[2] & 0x0F;
    r.MemMapVariant = data[2] >> 4;
    r.Firmware = int(ka::GetBE16(&data[3]));
    r.MachineId = prj::FoldMachineId(int(ka::GetBE16(&data[5])));
    r.Com1Param = data[7];
    r.Com2Param = data[8];
    r.FwFileLen = ka::GetBE32(&data[9]);
    r.FwFileTime = ka::GetBE32(&data[13]);
    return r;
}
