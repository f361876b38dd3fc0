# Pictures and help files, generated at build time by rlv_assetgen.
#
# Expects Qt6::Gui and RLV_PROGRAM_DIR (folder of the program's executable).
# RLV_SOURCE_ROOT is the repository root; it defaults to CMAKE_SOURCE_DIR.
# Provides the target rlv_assets and the list RLV_ASSET_FILES.

if(NOT DEFINED RLV_SOURCE_ROOT)
    set(RLV_SOURCE_ROOT "${CMAKE_SOURCE_DIR}")
endif()
if(NOT DEFINED RLV_PROGRAM_DIR)
    message(FATAL_ERROR "assets.cmake: RLV_PROGRAM_DIR is not set")
endif()

set(RLV_ASSETGEN_DIR "${RLV_SOURCE_ROOT}/tools/assetgen")
set(RLV_HELP_SOURCE_DIR "${RLV_SOURCE_ROOT}/data/help")

add_executable(rlv_assetgen
    "${RLV_ASSETGEN_DIR}/main.cpp"
    "${RLV_ASSETGEN_DIR}/assetgen.h"
    "${RLV_ASSETGEN_DIR}/drawing.cpp"
    "${RLV_ASSETGEN_DIR}/figures.cpp"
    "${RLV_ASSETGEN_DIR}/imageio.cpp"
    "${RLV_ASSETGEN_DIR}/pictograms.cpp"
    "${RLV_ASSETGEN_DIR}/editing.cpp"
    "${RLV_ASSETGEN_DIR}/pictures.cpp"
    "${RLV_ASSETGEN_DIR}/groups.cpp"
    "${RLV_SOURCE_ROOT}/src/platform/helpfile.h"
    "${RLV_SOURCE_ROOT}/src/platform/helpfile.cpp"
    "${RLV_SOURCE_ROOT}/src/platform/regularfile.h"
    "${RLV_SOURCE_ROOT}/src/platform/regularfile.cpp"
)
target_include_directories(rlv_assetgen PRIVATE "${RLV_SOURCE_ROOT}/src")
target_link_libraries(rlv_assetgen PRIVATE Qt6::Gui)
target_compile_features(rlv_assetgen PRIVATE cxx_std_17)
# A build tool, not part of the installed program: keep it out of the
# program folder even when CMAKE_RUNTIME_OUTPUT_DIRECTORY points there.
set_target_properties(rlv_assetgen PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools"
    AUTOMOC OFF
    AUTOUIC OFF
    AUTORCC OFF
)

set(RLV_ASSET_PICTOGRAMS
    einde einde_serie relavisor volgsysteem over help vragenlijst typin
    wielen cijfers verslag handelingsplan laden bewaren adressen printen
    vorige volgende volg_a volg_b volg_ab segmentnamen
    kopieren knippen plakken alles_selecteren lettertype vet cursief onderstreept standaard
)

set(RLV_ASSET_FILES
    "${RLV_PROGRAM_DIR}/rlvkleur_met.bmp"
    "${RLV_PROGRAM_DIR}/rlvkleur_zonder.bmp"
    "${RLV_PROGRAM_DIR}/rlvkleur_zonder_7.bmp"
)
foreach(name IN LISTS RLV_ASSET_PICTOGRAMS)
    list(APPEND RLV_ASSET_FILES "${RLV_PROGRAM_DIR}/pictogrammen/${name}.png")
endforeach()
list(APPEND RLV_ASSET_FILES
    "${RLV_PROGRAM_DIR}/rlv.png"
    "${RLV_PROGRAM_DIR}/foto_programmeur.bmp"
    "${RLV_PROGRAM_DIR}/foto_auteur1.bmp"
    "${RLV_PROGRAM_DIR}/foto_auteur2.bmp"
    "${RLV_PROGRAM_DIR}/poppie_baasje.bmp"
    "${RLV_PROGRAM_DIR}/poppie_tegen.bmp"
    "${RLV_PROGRAM_DIR}/poppie_verlegen.bmp"
    "${RLV_PROGRAM_DIR}/poppie_mee.bmp"
    "${RLV_PROGRAM_DIR}/figuur_baasje.bmp"
    "${RLV_PROGRAM_DIR}/figuur_tegen.bmp"
    "${RLV_PROGRAM_DIR}/figuur_verlegen.bmp"
    "${RLV_PROGRAM_DIR}/figuur_mee.bmp"
    "${RLV_PROGRAM_DIR}/rlv-help-bm.hlp"
    "${RLV_PROGRAM_DIR}/rlv-help.hlp"
)

# Questionnaire screens (groups.cpp): B2 group bitmaps and button pictures.
foreach(name IN ITEMS "+++" "++0" "++-" "+00" "+0-" plusminmin "000" "00-" nulminmin minminmin)
    list(APPEND RLV_ASSET_FILES "${RLV_PROGRAM_DIR}/${name}.bmp")
endforeach()
foreach(name IN ITEMS groepskeuze_0 groepskeuze_1 groepskeuze_2 groepskeuze_3 groepskeuze_4
        groepskeuze_5 groepskeuze_6 groepskeuze_7 groepskeuze_8 groepskeuze_9
        vragenlijst_stop vragenlijst_stop_in vragenlijst_vorige vragenlijst_volgende
        vragenlijst_b2_stop vragenlijst_b2_help vragenlijst_b2_terug)
    list(APPEND RLV_ASSET_FILES "${RLV_PROGRAM_DIR}/pictogrammen/${name}.png")
endforeach()

add_custom_command(
    OUTPUT ${RLV_ASSET_FILES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:rlv_assetgen> "${RLV_PROGRAM_DIR}" "${RLV_HELP_SOURCE_DIR}"
    DEPENDS
        rlv_assetgen
        "${RLV_HELP_SOURCE_DIR}/rlv-help-bm.txt"
        "${RLV_HELP_SOURCE_DIR}/rlv-help.txt"
    COMMENT "Plaatjes en helpbestanden maken"
    VERBATIM
)
add_custom_target(rlv_assets ALL DEPENDS ${RLV_ASSET_FILES})
