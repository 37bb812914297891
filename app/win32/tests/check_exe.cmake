# Checks a Windows program as a file (cmake -P, with OBJDUMP, EXE and HOOKS
# set, and WINDRES and VERSION where RESOURCES names what it carries):
# - it imports only KnownDLLs, which Windows always takes from the system
#   folder, so that no DLL put beside the program is loaded into it; the
#   common controls, not among them, are taken side by side from the system
#   through the manifest;
# - it has the test build's switches when HOOKS is ON, and none of them when
#   it is OFF (a build for users);
# - it is marked terminal-server aware;
# - with RESOURCES "window" or "console": its manifest (asInvoker; for the
#   window the common controls version 6 and GDI scaling without DPI
#   awareness), its version with the product, company and file descriptions,
#   and its icon.
cmake_policy(SET CMP0057 NEW)

set(known_dlls advapi32.dll clbcatq.dll combase.dll comdlg32.dll coml2.dll difxapi.dll gdi32.dll
  gdiplus.dll imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll normaliz.dll nsi.dll
  ole32.dll oleaut32.dll psapi.dll rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll
  shlwapi.dll user32.dll wldap32.dll ws2_32.dll)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()
if(NOT dump MATCHES "TERMINAL_SERVICE_AWARE")
  message(FATAL_ERROR "${EXE} is not marked terminal-server aware")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "no imports found in ${EXE}")
endif()
set(imports_common_controls OFF)
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(dll STREQUAL "comctl32.dll")
    set(imports_common_controls ON)
  elseif(NOT dll IN_LIST known_dlls)
    message(FATAL_ERROR "${EXE} imports ${dll}, which is not a KnownDLL: "
      "a copy beside the program would be loaded into it")
  endif()
  message(STATUS "imports ${dll}")
endforeach()

# The switches' names, as the program holds them (UTF-16) or in 8-bit text.
file(STRINGS ${EXE} hooks_wide ENCODING UTF-16LE REGEX "ZANDEL_TEST")
file(STRINGS ${EXE} hooks_narrow REGEX "ZANDEL_TEST")
if(HOOKS AND NOT hooks_wide)
  message(FATAL_ERROR "${EXE} was built for tests but has no test switch")
elseif(NOT HOOKS AND (hooks_wide OR hooks_narrow))
  message(FATAL_ERROR "${EXE} is a build for users but has a test switch: ${hooks_wide}${hooks_narrow}")
endif()

if(NOT RESOURCES)
  return()
endif()
execute_process(COMMAND ${WINDRES} -i ${EXE} -O rc OUTPUT_VARIABLE resources RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${WINDRES} cannot read the resources of ${EXE}")
endif()
string(REPLACE "\"\"" "\"" resources "${resources}")
string(REPLACE "." "\\." version_pattern "${VERSION}")
set(patterns
  "RT_MANIFEST"
  "VALUE \"FileVersion\", \"${version_pattern}\\.0\\.0\""
  "VALUE \"ProductName\", \"Zandel\""
  "VALUE \"CompanyName\", \"[^\"]+\""
  "VALUE \"FileDescription\", \"Zandel[^\"]*\""
  "RT_GROUP_ICON")
# Both run with the rights of whoever starts them.
list(APPEND patterns "requestedExecutionLevel level=\"asInvoker\"")
if(RESOURCES STREQUAL "window")
  list(APPEND patterns
    "<gdiScaling xmlns=\"http://schemas\\.microsoft\\.com/SMI/2017/WindowsSettings\">true</gdiScaling>")
endif()
if(RESOURCES STREQUAL "window" OR imports_common_controls)
  list(APPEND patterns
    "name=\"Microsoft\\.Windows\\.Common-Controls\" version=\"6\\.0\\.0\\.0\"")
endif()
foreach(pattern IN LISTS patterns)
  if(NOT resources MATCHES "${pattern}")
    message(FATAL_ERROR "${EXE} lacks a resource: ${pattern}")
  endif()
endforeach()
# Declared DPI awareness would turn GDI scaling off and leave the designed
# pixels unscaled.
if(resources MATCHES "dpiAware")
  message(FATAL_ERROR "${EXE} declares DPI awareness")
endif()
