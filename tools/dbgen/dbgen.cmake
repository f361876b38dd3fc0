# The explanations database "vrg_toel.mdb" and the rules database of the
# report "rlv_data.mdb", built at build time by rlv_dbgen from
# data/toelichting/vrg_toel.txt and data/verslag/rlv_data.txt into the
# program folder.
#
# Expects Qt6::Core, Qt6::Sql, RLV_PROGRAM_DIR and the library target rlv,
# which is made to depend on the database. Provides the target
# rlv_databases and the list RLV_DATABASE_FILES.

if(NOT DEFINED RLV_SOURCE_ROOT)
    set(RLV_SOURCE_ROOT "${CMAKE_SOURCE_DIR}")
endif()
if(NOT DEFINED RLV_PROGRAM_DIR)
    message(FATAL_ERROR "dbgen.cmake: RLV_PROGRAM_DIR is not set")
endif()

set(RLV_DBGEN_DIR "${RLV_SOURCE_ROOT}/tools/dbgen")
set(RLV_EXPLANATIONS_SOURCE "${RLV_SOURCE_ROOT}/data/toelichting/vrg_toel.txt")
set(RLV_RULES_SOURCE "${RLV_SOURCE_ROOT}/data/verslag/rlv_data.txt")

add_executable(rlv_dbgen
    "${RLV_DBGEN_DIR}/main.cpp"
    "${RLV_DBGEN_DIR}/explanationsource.h"
    "${RLV_DBGEN_DIR}/explanationsource.cpp"
    "${RLV_DBGEN_DIR}/sqlitetable.h"
    "${RLV_DBGEN_DIR}/sqlitetable.cpp"
    "${RLV_DBGEN_DIR}/rulessource.h"
    "${RLV_DBGEN_DIR}/rulessource.cpp"
    "${RLV_SOURCE_ROOT}/src/questionnaires/explanations.h"
    # The rows the report reads and the words its reader knows come from
    # the program's own code.
    "${RLV_SOURCE_ROOT}/src/report/composition.cpp"
    "${RLV_SOURCE_ROOT}/src/report/rules.cpp"
    "${RLV_SOURCE_ROOT}/src/platform/keyedtable.cpp"
    "${RLV_SOURCE_ROOT}/src/platform/regularfile.cpp"
    "${RLV_SOURCE_ROOT}/src/platform/cp1252.cpp"
    "${RLV_SOURCE_ROOT}/src/platform/rtftokens.cpp"
)
target_include_directories(rlv_dbgen PRIVATE "${RLV_SOURCE_ROOT}/src")
target_link_libraries(rlv_dbgen PRIVATE Qt6::Core Qt6::Sql)
target_compile_features(rlv_dbgen PRIVATE cxx_std_17)
# A build tool: keep it out of the program folder.
set_target_properties(rlv_dbgen PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools"
    AUTOMOC OFF
    AUTOUIC OFF
    AUTORCC OFF
)

set(RLV_DATABASE_FILES "${RLV_PROGRAM_DIR}/vrg_toel.mdb")

add_custom_command(
    OUTPUT ${RLV_DATABASE_FILES}
    COMMAND $<TARGET_FILE:rlv_dbgen> "${RLV_EXPLANATIONS_SOURCE}" "${RLV_PROGRAM_DIR}/vrg_toel.mdb"
    DEPENDS rlv_dbgen "${RLV_EXPLANATIONS_SOURCE}"
    COMMENT "Database met toelichtingen maken"
    VERBATIM
)
add_custom_command(
    OUTPUT "${RLV_PROGRAM_DIR}/rlv_data.mdb"
    COMMAND $<TARGET_FILE:rlv_dbgen> --regels "${RLV_RULES_SOURCE}" "${RLV_PROGRAM_DIR}/rlv_data.mdb"
    DEPENDS rlv_dbgen "${RLV_RULES_SOURCE}"
    COMMENT "Database met de regels van het verslag maken"
    VERBATIM
)
list(APPEND RLV_DATABASE_FILES "${RLV_PROGRAM_DIR}/rlv_data.mdb")
add_custom_target(rlv_databases ALL DEPENDS ${RLV_DATABASE_FILES})
add_dependencies(rlv rlv_databases)
