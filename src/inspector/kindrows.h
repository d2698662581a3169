#pragma once
// The rows of each kind's inspector table by name, in the order of its
// catalogue table; Count is the number of rows the table holds. The fill and
// the write-back of a kind both address its rows through these names.
namespace insp {

// Every table begins with its caption and the position rows.
struct PosRows {
    enum : int { Caption, Left, Top, Width, Height, Count };
};

// A device reference's rows, from the first.
struct RefRows {
    enum : int { Memory, Address, Port, Station, Count };
};

// The rows a multi-state kind begins with: its reference and whether its
// state comes from a bit or a value.
struct StateKindRows {
    enum : int { Memory = PosRows::Count, Address, Port, Station, Mode, Count };
};

// The state rows of a multi-state kind, from the value type on.
struct StateRows {
    enum : int { ValType, Width, States, Shown, Value, Count };
};

struct TextRows {
    enum : int { Frame = PosRows::Count, Direction, HPos, VPos, Font, Count };
};

struct ValRows {
    enum : int {
        Memory = PosRows::Count,
        Address,
        Port,
        Station,
        Frame,
        Font,
        HPos,
        LeadingZeros,
        ValType,
        Width,
        IntDigits,
        DecDigits,
        Count
    };
};

struct DevBmpRows {
    enum : int { Memory = PosRows::Count, Address, Port, Station, Shown, OnPicture, OffPicture, Count };
};

struct AdvDevBmpRows {
    enum : int {
        Memory = PosRows::Count,
        Address,
        Port,
        Station,
        WordMode,
        BitNo,
        Shown,
        OnPicture,
        OffPicture,
        Count
    };
};

struct VrgBmpRows {
    enum : int { Memory = PosRows::Count, Address, Port, Station, ValType, Width, Shown, Value, Picture, Order, Count };
};

struct StBmpRows {
    enum : int { File = PosRows::Count, Count };
};

struct ActBmpRows {
    enum : int { ValType = StateKindRows::Count, File = ValType + StateRows::Count, Order, Count };
};

struct ScaleRows {
    enum : int { Direction = PosRows::Count, Labels, Font, MainDivs, SubDivs, Width, Max, Min, Count };
};

struct ProgBarRows {
    enum : int { Memory = PosRows::Count, Address, Port, Station, Direction, ValType, Width, Max, Min, Count };
};

struct CirMeterRows {
    enum : int {
        Memory = PosRows::Count,
        Address,
        Port,
        Station,
        FullCircle,
        Font,
        MainDivs,
        SubDivs,
        ValType,
        IntDigits,
        DecDigits,
        Max,
        Min,
        Count
    };
};

struct MsgTxtRows {
    enum : int {
        Effect = StateKindRows::Count,
        RunDirection,
        Interval,
        ValType,
        Text = ValType + StateRows::Count,
        Font,
        Order,
        Count
    };
};

struct CurveRows {
    enum : int { Memory = PosRows::Count, Address, Port, Station, VMax, VMin, Count };
};

struct XyCurveRows {
    enum : int { HMax = CurveRows::Count, HMin, Count };
};

struct RtcRows {
    enum : int { Memory = PosRows::Count, Address, Port, Station, Frame, HPos, Font, Source, Written, Format, Count };
};

struct LightRows {
    enum : int { ValType = StateKindRows::Count, File = ValType + StateRows::Count, Text, Font, Order, Count };
};

struct MetrolRows {
    enum : int { Family = PosRows::Count, Symbol, Count };
};

// The write, read and notify references of an input kind, with its key and
// operator level, from row First.
template <int First>
struct InputRefRows {
    enum : int {
        WriteMemory = First,
        WriteAddress,
        WritePort,
        WriteStation,
        ReadUsed,
        ReadMemory,
        ReadAddress,
        ReadPort,
        ReadStation,
        CallUsed,
        CallMemory,
        CallAddress,
        CallPort,
        CallStation,
        CallOrder,
        CallState,
        KeyUsed,
        Key,
        UserLevel,
        Count
    };
};

struct GetValRows : InputRefRows<PosRows::Count> {
    enum : int { Frame = InputRefRows::Count, Font, HPos, VPos, ValType, Width, IntDigits, DecDigits, Max, Min, Count };
};

// A button's kind comes before its references.
struct BtnRows : InputRefRows<PosRows::Count + 1> {
    enum : int {
        Kind = PosRows::Count,
        Surface = InputRefRows::Count,
        Font,
        Target,
        StateStep,
        Constant,
        StepFirst,
        StepSecond,
        TargetPage,
        ValType,
        Width,
        IntDigits,
        DecDigits,
        InputMin,
        InputMax,
        States,
        Shown,
        Text,
        File,
        TextVPos,
        TextHPos,
        PictureVPos,
        PictureHPos,
        Count
    };
};

} // namespace insp
