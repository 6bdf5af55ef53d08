#pragma once

// How the program and its export host "rlg-export-host" talk. The host is a
// small program beside the configurator that calls the export plug-in in a
// process of its own, so that a plug-in that crashes, hangs or throws cannot
// take the program (and an unsaved project) down with it.
//
//     rlg-export-host FOLDER     (FOLDER absolute: the program's folder)
//
// The host reads the image from its standard input, loads FOLDER/DataExp.so
// by that full path (never a search), calls ExportData once and writes
// DoneMarker to its standard output when the call returned; what the
// plug-in itself prints goes to standard error. Its exit code tells the
// rest. This header is shared by both sides and holds constants only.

namespace Rlg::ExportHostProtocol {

inline constexpr char ProgramName[] = "rlg-export-host";
inline constexpr char LibraryName[] = "DataExp.so";
inline constexpr char EntryPointName[] = "ExportData";
inline constexpr char DoneMarker[] = "exported\n";

// Images address themselves with 16-bit offsets.
constexpr int MaxImageSize = 65535;

// Exit codes, apart from those a plug-in might pass to exit() itself.
enum ExitCode : int {
    Exported = 0,
    Usage = 64,
    ImageUnreadable = 65,
    NotLoadable = 66,
    NoEntryPoint = 67,
    Threw = 68,
};

} // namespace Rlg::ExportHostProtocol
