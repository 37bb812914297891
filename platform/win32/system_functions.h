#pragma once
// The functions Zandel uses from system DLLs that are not KnownDLLs
// (IP Helper, the network provider router). Linked by name, Windows would take
// such a DLL from the program's own folder first, where anyone who can write
// to a download folder could put one; these are loaded from the system folder
// only, each function looked up once. Thread-safe.

// winsock2.h must come before windows.h, which iphlpapi.h pulls in.
#include <winsock2.h>

#include <iphlpapi.h>
#include <winnetwk.h>

namespace zandel::platform {

// Each takes the arguments of the system function of the same name without
// "System", and fails with ERROR_PROC_NOT_FOUND when the system lacks it.
ULONG SystemGetAdaptersAddresses(ULONG Family, ULONG Flags, PVOID Reserved,
                                 PIP_ADAPTER_ADDRESSES Addresses, PULONG Size);
DWORD SystemWNetOpenEnumA(DWORD Scope, DWORD Type, DWORD Usage, LPNETRESOURCEA Parent,
                          LPHANDLE Enumeration);
DWORD SystemWNetEnumResourceA(HANDLE Enumeration, LPDWORD Count, LPVOID Buffer, LPDWORD BufferSize);
DWORD SystemWNetCloseEnum(HANDLE Enumeration);

}  // namespace zandel::platform
