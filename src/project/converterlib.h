#pragma once
// The converter library. It is only ever loaded from the program's own
// folder, by absolute path: never by a bare name through the library search
// path, never from a folder that an environment variable or a project file
// names. The readers of stored records share one load for the whole run.
#include "decoder/converters.h"
#include "objects/result.h"

#include <QString>

namespace prj {

// The converters a reader calls. A read takes them from a loaded library; a
// test or the fuzzer may fill the table with converters linked in directly.
struct ConverterTable {
    TDatatoObjInfoFn DatatoObjInfo = nullptr;
    TDataToKaObjFn DataToKaObj = nullptr;
    TDataToPgJmpFn DataToPgJmp = nullptr;
    TDataToPgFunKeyFn DataToPgFunKey = nullptr;
    TDataToPgSysFn DataToPgSys = nullptr;
    TDataToPgHideFn DataToPgHide = nullptr;
    TDataToPLCValSetFn DataToPLCValSet = nullptr;
    TDataToMacPowerOnFn DataToMacPowerOn = nullptr;
    TDataToParaDataSetFn DataToParaDataSet = nullptr;

    bool Complete() const;
};

inline constexpr char kConverterLibFileName[] = "libkelvor.so";

// The folder of the running program, which holds its libraries; absolute,
// with symbolic links resolved, without a final separator.
QString ProgramLibFolder();
// ProgramLibFolder() + "/" + kConverterLibFileName.
QString ConverterLibPath();

class ConverterLib {
public:
    ConverterLib() = default;
    ~ConverterLib();
    ConverterLib(const ConverterLib&) = delete;
    ConverterLib& operator=(const ConverterLib&) = delete;

    // Loads the library from the program's folder and resolves every
    // converter. Failed, saying why, when the library is missing, cannot be
    // loaded or lacks a converter; nothing stays loaded then.
    ka::Result Load();
    // The same from path, which must name a file in the program's folder
    // (after symbolic links are resolved); any other path is refused.
    ka::Result Load(const QString& path);
    void Unload();

    bool IsLoaded() const { return handle_ != nullptr; }
    const ConverterTable& Converters() const { return table_; }

private:
    void* handle_ = nullptr;
    ConverterTable table_;
};

// Loads the library from the program's folder at the first call of the run
// and keeps it loaded until the program ends; later calls only answer. A
// failed load says why and leaves the next call to try again.
ka::Result LoadProgramConverters();
// The converters of that load; an empty table until it succeeded.
const ConverterTable& ProgramConverters();

} // namespace prj
