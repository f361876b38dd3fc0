# Installs the program into a scratch prefix, as the run command does into
# the user's data folder, and checks the result: every file the program opens
# from its folder is there, and the desktop entry starts the installed
# program with its icon.
#
# cmake -DBUILD_DIR=... -DPROGRAM_DIR=... -DSCRATCH=... -P install_check.cmake

file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${SCRATCH}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(folder "${SCRATCH}/relavisor")
file(GLOB_RECURSE needed RELATIVE "${PROGRAM_DIR}"
     "${PROGRAM_DIR}/*.bmp" "${PROGRAM_DIR}/*.png" "${PROGRAM_DIR}/*.hlp" "${PROGRAM_DIR}/*.mdb")
list(APPEND needed relavisor)
foreach(file IN LISTS needed)
    if(NOT EXISTS "${folder}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

set(desktop "${SCRATCH}/applications/relavisor.desktop")
file(READ "${desktop}" entry)
# The main entry, and after it its one action: the program with all its parts.
string(FIND "${entry}" "\n[Desktop Action alle-onderdelen]\n" action_at)
if(action_at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks the action group [Desktop Action alle-onderdelen]")
endif()
string(SUBSTRING "${entry}" 0 ${action_at} main_group)
string(SUBSTRING "${entry}" ${action_at} -1 action_group)
foreach(line IN ITEMS "Name=Relavisor Brumo v.3" "Exec=\"${folder}/relavisor\"" "Icon=${folder}/rlv.png"
                      "Actions=alle-onderdelen;")
    string(FIND "${main_group}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks the line: ${line}")
    endif()
endforeach()
foreach(line IN ITEMS "Name=Alle onderdelen (verslag en volgsysteem)"
                      "Exec=\"${folder}/relavisor\" --alle-onderdelen")
    string(FIND "${action_group}\n" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry's action lacks the line: ${line}")
    endif()
endforeach()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE valid
                    OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(NOT valid EQUAL 0 OR NOT said STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate: ${said}")
    endif()
else()
    message(STATUS "desktop-file-validate not found: the desktop entry is not validated")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
