#include "platform/win32/system_functions.h"

namespace zandel::platform {
namespace {

// Function Name of the system DLL Library, or nullptr when it has none. The
// DLL stays loaded for the life of the process.
template <typename Function>
Function* SystemFunction(const wchar_t* Library, const char* Name) {
  HMODULE module = LoadLibraryExW(Library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) {
    return nullptr;
  }
  // Through void (*)(), which converts to any function type without a warning.
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, Name)));
}

constexpr const wchar_t* IpHelper = L"iphlpapi.dll";
constexpr const wchar_t* ProviderRouter = L"mpr.dll";

}  // namespace

ULONG SystemGetAdaptersAddresses(ULONG Family, ULONG Flags, PVOID Reserved,
                                 PIP_ADAPTER_ADDRESSES Addresses, PULONG Size) {
  static auto* const function =
      SystemFunction<decltype(GetAdaptersAddresses)>(IpHelper, "GetAdaptersAddresses");
  return function == nullptr ? ERROR_PROC_NOT_FOUND
                             : function(Family, Flags, Reserved, Addresses, Size);
}

DWORD SystemWNetOpenEnumA(DWORD Scope, DWORD Type, DWORD Usage, LPNETRESOURCEA Parent,
                          LPHANDLE Enumeration) {
  static auto* const function =
      SystemFunction<decltype(WNetOpenEnumA)>(ProviderRouter, "WNetOpenEnumA");
  return function == nullptr ? ERROR_PROC_NOT_FOUND
                             : function(Scope, Type, Usage, Parent, Enumeration);
}

DWORD SystemWNetEnumResourceA(HANDLE Enumeration, LPDWORD Count, LPVOID Buffer,
                              LPDWORD BufferSize) {
  static auto* const function =
      SystemFunction<decltype(WNetEnumResourceA)>(ProviderRouter, "WNetEnumResourceA");
  return function == nullptr ? ERROR_PROC_NOT_FOUND
                             : function(Enumeration, Count, Buffer, BufferSize);
}

DWORD SystemWNetCloseEnum(HANDLE Enumeration) {
  static auto* const function =
      SystemFunction<decltype(WNetCloseEnum)>(ProviderRouter, "WNetCloseEnum");
  return function == nullptr ? ERROR_PROC_NOT_FOUND : function(Enumeration);
}

}  // namespace zandel::platform
