// Reader of the button: three references, the appearance, the kind with the
// tail its action needs, then a picture, a text and a rendered text per state.
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "statereaders.h"
#include "typereaders.h"

namespace kv {

// Reads in stored order. The appearance waits in locals until the reader is known to be good, so a
// short record returns before any setter runs.
ka::Result ReadKaBtn(TKaBtn& btn, ka::BEReader& r, Bytes)
{
    btn.SetWriteRefRec(ReadRef(r));
    btn.SetReadRefRec(ReadRef(r));
    btn.SetCallRefRec(ReadRef(r));
    // An address of all one bits, -1 when taken as signed, marks a reference that is not used.
    btn.ReadUsed = std::int32_t(btn.ReadAddr) != -1;
    btn.CallUsed = std::int32_t(btn.CallAddr) != -1;
    // Two flags share this byte, one per nibble: 0x10 sets CallState alone, 0x01 CallOrder alone.
    const std::uint8_t call = r.U8();
    btn.CallOrder = (call & 0x0F) != 0;
    btn.CallState = (call & 0xF0) != 0;
    const std::uint8_t states = r.U8();
    btn.RefKey = r.U8();
    r.Skip(4);
    const std::uint8_t surface = r.U8();
    const std::uint8_t txtH = r.U8(), txtV = r.U8(), bmpH = r.U8(), bmpV = r.U8();
    const bool transparent = r.U8() != 0;
    const std::uint8_t level = r.U8();
    r.Skip(7);
    const std::uint8_t kind = r.U8();
    if (!r.Ok())
        return Done(r);

    btn.SetStateNum(states);
    btn.Password.fill(255); // the record holds none
    btn.UserLevel = level;
    btn.SetSurface(surface);
    btn.SetTxtHPos(txtH);
    btn.SetTxtVPos(txtV);
    btn.SetBmpHPos(bmpH);
    btn.SetBmpVPos(bmpV);
    btn.Transparent = transparent;
    // Codes past bkSetPassword become bkNone, so the switch sees known kinds only.
    btn.BtnKind = kind <= bkSetPassword ? kind : TBtnKind(bkNone);

    btn.StateTarget = kStateFromValue;
    // Each tail must be consumed to its exact length, since the first state's picture follows
    // directly: 1 byte for multi-state, 12 for an input value, 6 for a constant, 8 for a step, 2
    // for a page.
    switch (btn.BtnKind) {
    case bkMultiState: {
        // 0x21 gives StateStep true and StateTarget 0x20.
        const std::uint8_t b = r.U8();
        btn.StateStep = (b & 0x0F) != 0;
        btn.StateTarget = b & 0xF0;
        break;
    }
    case bkInputValue:
        btn.ValType = r.U8();
        btn.Is32Bit = r.U8();
        btn.IntDigits = r.U8();
        btn.DecDigits = r.U8();
        btn.KindVal1 = r.U32();
        btn.KindVal2 = r.U32();
        break;
    case bkSetConstant:
        btn.ValType = r.U8();
        btn.Is32Bit = r.U8();
        btn.KindVal1 = r.U32();
        break;
    case bkIncrement:
    case bkDecrement:
        btn.ValType = r.U8();
        btn.Is32Bit = r.U8();
        btn.KindVal1 = r.U16();
        btn.KindVal2 = r.U32();
        break;
    case bkChangePage: btn.KindVal1 = r.U16(); break;
    default:
        if (btn.BtnKind <= bkMaintained)
            btn.StateTarget = 0;
        break;
    }

    // Picture and text alternate state by state, and the first failure ends the read with the
    // earlier states already filled.
    for (std::size_t i = 0; i < btn.StateTexts.size(); ++i) {
        // A picture larger than the button is cut to it.
        if (ka::Result read = ReadStatePicture(r, btn.StatePics[i], btn.Width(), btn.Height()); !read)
            return read;
        if (ka::Result read = ReadStateText(r, btn, btn.StateTexts[i]); !read)
            return read;
    }
    return Done(r);
}

} // namespace kv
