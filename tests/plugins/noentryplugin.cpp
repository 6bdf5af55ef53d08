// A loadable library without the export entry point, standing in for a wrong
// "DataExp.so" in the export plug-in tests.

extern "C" __attribute__((visibility("default"))) int ExportSomethingElse()
{
    return 1;
}
