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

file(READ "${SCRATCH}/applications/relavisor.desktop" entry)
foreach(line IN ITEMS "Name=Relavisor Brumo v.3" "Exec=\"${folder}/relavisor\"" "Icon=${folder}/rlv.png")
    string(FIND "${entry}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks the line: ${line}")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
