# Checks zandel.exe as a file (cmake -P, with OBJDUMP, WINDRES, VERSION and
# EXE set): it imports only DLLs that every Windows has, and it carries its
# manifest (the common controls version 6, an execution level and GDI
# scaling without DPI awareness), its version and its icon, and it is
# marked terminal-server aware.
cmake_policy(SET CMP0057 NEW)

set(system_dlls advapi32.dll comctl32.dll gdi32.dll imm32.dll iphlpapi.dll kernel32.dll mpr.dll
  msvcrt.dll ole32.dll oleaut32.dll shell32.dll user32.dll)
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
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${EXE} imports ${dll}, which is not a system DLL")
  endif()
  message(STATUS "imports ${dll}")
endforeach()

execute_process(COMMAND ${WINDRES} -i ${EXE} -O rc OUTPUT_VARIABLE resources RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${WINDRES} cannot read the resources of ${EXE}")
endif()
string(REPLACE "\"\"" "\"" resources "${resources}")
string(REPLACE "." "\\." version_pattern "${VERSION}")
foreach(pattern IN ITEMS
    "RT_MANIFEST"
    "name=\"Microsoft\\.Windows\\.Common-Controls\" version=\"6\\.0\\.0\\.0\""
    "requestedExecutionLevel level=\"highestAvailable\""
    "<gdiScaling xmlns=\"http://schemas\\.microsoft\\.com/SMI/2017/WindowsSettings\">true</gdiScaling>"
    "VALUE \"FileVersion\", \"${version_pattern}\\.0\\.0\""
    "RT_GROUP_ICON")
  if(NOT resources MATCHES "${pattern}")
    message(FATAL_ERROR "${EXE} lacks a resource: ${pattern}")
  endif()
endforeach()
# Declared DPI awareness would turn GDI scaling off and leave the designed
# pixels unscaled.
if(resources MATCHES "dpiAware")
  message(FATAL_ERROR "${EXE} declares DPI awareness")
endif()
