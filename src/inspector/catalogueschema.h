#pragma once
// What the editor expects of a property catalogue: the table of each object
// kind and the row types its fillers address, by row index. The catalogue
// loader checks every table it reads against this, and the catalogue
// generator checks the sources before it writes a file. Plain C++ only, so the
// generator can share it without linking the editor.
#include <array>
#include <string_view>
#include <vector>

namespace insp {

struct TCatalogueTable {
    int ObjType; // TKaObjType
    std::string_view Name;
    std::string_view RowTypes; // row types from index 0, blank-separated
};

inline constexpr std::array<TCatalogueTable, 18> kCatalogueTables = {{
    {1, "ObjTxt", "0 2 2 2 2 3 3 3 3 7"},
    {2, "ObjVal", "0 2 2 2 2 3 1 3 2 3 3 3 3 3 3 2 2"},
    {3, "ObjBitMap", "0 2 2 2 2 3 1 3 2 3 4 4"},
    {21, "ObjAdvBitMap", "0 2 2 2 2 3 1 3 2 3 10 3 4 4"},
    {4, "ObjVrgMap", "0 2 2 2 2 3 1 3 2 3 3 10 9 4 3"},
    {5, "ObjStBmp", "0 2 2 2 2 6"},
    {6, "ObjActBmp", "0 2 2 2 2 3 1 3 2 3 3 3 2 10 9 6 3"},
    {7, "ObjScale", "0 2 2 2 2 3 3 3 2 2 3 9 9"},
    {8, "ObjProgBar", "0 2 2 2 2 3 1 3 2 3 3 3 9 9"},
    {9, "ObjCirMeter", "0 2 2 2 2 3 1 3 2 3 3 2 2 3 2 2 9 9"},
    {12, "ObjMessage", "0 2 2 2 2 3 1 3 2 3 3 3 3 3 3 2 10 9 1 7 3"},
    {13, "ObjBtn",
     "0 2 2 2 2 3 3 1 3 2 3 3 1 3 2 3 3 1 3 2 3 3 3 3 10 3 3 3 3 9 9 9 10 3 3 2 2 9 9 2 10 1 6 3 3 3 3"},
    {14, "ObjCurve", "0 2 2 2 2 3 1 3 2 9 9"},
    {15, "ObjXY", "0 2 2 2 2 3 1 3 2 9 9 9 9"},
    {16, "ObjRtc", "0 2 2 2 2 3 1 3 2 3 3 3 3 3 3"},
    {18, "ObjLight", "0 2 2 2 2 3 1 3 2 3 3 3 2 10 9 6 1 7 3"},
    {19, "ObjMetrol", "0 2 2 2 2 3 4"},
    {20, "ObjSetVal", "0 2 2 2 2 3 1 3 2 3 3 1 3 2 3 3 1 3 2 3 3 3 3 10 3 3 3 3 3 3 2 2 9 9"},
}};

// The catalogue table of an object kind; null for kinds without rows
// (quarter-dial meter, page, shape, unknown codes).
inline const TCatalogueTable* CatalogueTableOf(int objType)
{
    for (const auto& table : kCatalogueTables) {
        if (table.ObjType == objType)
            return &table;
    }
    return nullptr;
}

inline const TCatalogueTable* CatalogueTableNamed(std::string_view name)
{
    for (const auto& table : kCatalogueTables) {
        if (table.Name == name)
            return &table;
    }
    return nullptr;
}

inline std::vector<int> RowTypesOf(const TCatalogueTable& table)
{
    std::vector<int> types;
    int value = -1;
    for (char c : table.RowTypes) {
        if (c == ' ') {
            types.push_back(value);
            value = -1;
        } else {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        }
    }
    if (value >= 0)
        types.push_back(value);
    return types;
}

// Longest PropName and PropTxt a catalogue holds.
inline constexpr int kCatalogueTextMax = 50;

// The catalogue file of a language index (0, 1, 2); empty for any other.
inline std::string_view CatalogueFileName(int langIndex)
{
    constexpr std::array<std::string_view, 3> files = {"objins.db", "objchs.db", "objenu.db"};
    return langIndex >= 0 && langIndex < int(files.size()) ? files[std::size_t(langIndex)] : std::string_view();
}

} // namespace insp
