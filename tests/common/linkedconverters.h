#pragma once
// The converter table filled with the converters linked in directly, for the
// fuzzer and the benchmarks, which read records without loading the library.
#include "decoder/converters.h"
#include "project/converterlib.h"

namespace testing_converters {

inline prj::ConverterTable Linked()
{
    prj::ConverterTable t;
    t.DatatoObjInfo = _DatatoObjInfo;
    t.DataToKaObj = _DataToKaObj;
    t.DataToPgJmp = _DataToPgJmp;
    t.DataToPgFunKey = _DataToPgFunKey;
    t.DataToPgSys = _DataToPgSys;
    t.DataToPgHide = _DataToPgHide;
    t.DataToPLCValSet = _DataToPLCValSet;
    t.DataToMacPowerOn = _DataToMacPowerOn;
    t.DataToParaDataSet = _DataToParaDataSet;
    return t;
}

} // namespace testing_converters
