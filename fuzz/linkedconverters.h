#pragma once
// The converters of the converter library, linked into a fuzz target rather
// than loaded, so the sanitizers and the fuzzer's coverage see them.
#include "decoder/converters.h"
#include "project/converterlib.h"

inline prj::ConverterTable LinkedConverters()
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
