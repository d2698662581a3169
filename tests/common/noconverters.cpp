// A library that lies where the converter library lies but has only some of
// its converters, for the loader's tests.
extern "C" int _DatatoObjInfo() { return -1; }
