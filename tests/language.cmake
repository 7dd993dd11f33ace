add_executable(language_test language_test.cpp)
target_link_libraries(language_test PRIVATE zahlwerk_window zahlwerk_gui_test_main Qt6::Test)

# The desktop's language as the environment gives it, and what the program then speaks: German
# for German, English for every language without a translation; LANGUAGE is a list tried in
# order, up to English or the first language with a translation, and LC_ALL overrides
# LC_MESSAGES, which overrides LANG.
# Each case: name|expected language|environment changes, separated by commas.
set(zahlwerk_languages
    "de|de|LANG=set:de_DE.UTF-8"
    "fr|en|LANG=set:fr_FR.UTF-8"
    "c|en|LANG=set:C"
    "messages_de|de|LANG=set:C,LC_MESSAGES=set:de_DE.UTF-8"
    "all_c|en|LANG=set:de_DE.UTF-8,LC_ALL=set:C"
    "list_fr_de|de|LANG=set:fr_FR.UTF-8,LANGUAGE=set:fr:de"
    "list_en_de|en|LANG=set:de_DE.UTF-8,LANGUAGE=set:en_GB:de")
foreach(case IN LISTS zahlwerk_languages)
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case name expected)
  string(REPLACE "," ";" case "${case}")
  add_test(NAME language_${name} COMMAND language_test)
  set_tests_properties(language_${name} PROPERTIES
    ENVIRONMENT ZAHLWERK_EXPECTED_LANGUAGE=${expected}
    ENVIRONMENT_MODIFICATION "LANGUAGE=unset:;LC_ALL=unset:;LC_MESSAGES=unset:;${case}")
endforeach()

add_executable(translations_test translations_test.cpp)
target_link_libraries(translations_test PRIVATE zahlwerk_test_main Qt6::Core)
target_compile_definitions(translations_test
                           PRIVATE ZAHLWERK_TRANSLATIONS_DIR="${PROJECT_SOURCE_DIR}/translations")
add_test(NAME translations COMMAND translations_test)
add_test(NAME translations_in_step
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/translations_in_step.sh $<TARGET_FILE:Qt6::lupdate>
                 ${PROJECT_SOURCE_DIR}/src ${ZAHLWERK_TS_FILES} -- ${ZAHLWERK_LUPDATE_OPTIONS})

# The desktop entry and the metainfo speak German too: the four keys a desktop shows or searches,
# and the summary and description a software centre shows.
add_test(NAME data_german
         COMMAND sh -c "for key in Name GenericName Comment Keywords; do \
grep -q \"^$key\\\\[de\\\\]=.\" \"$0\" || { echo \"no $key[de] in $0\"; exit 1; }; done; \
for element in summary p; do \
grep -q \"<$element xml:lang=\\\"de\\\">\" \"$1\" || { echo \"no German $element in $1\"; exit 1; }; done"
                 ${PROJECT_SOURCE_DIR}/data/org.zahlwerk.Zahlwerk.desktop
                 ${PROJECT_SOURCE_DIR}/data/org.zahlwerk.Zahlwerk.metainfo.xml)

# The real program's own message where no display can be reached, in the desktop's language.
foreach(case IN ITEMS "de|de_DE.UTF-8|kann kein Fenster öffnen"
                      "fr|fr_FR.UTF-8|cannot open a window" "c|C|cannot open a window")
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case name language expected)
  add_test(NAME no_display_${name}
           COMMAND sh -c "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE \
-u LC_ALL -u LC_MESSAGES LANG=$1 \"$0\" 2>&1 | grep -F \"$2\""
                   $<TARGET_FILE:zahlwerk> ${language} ${expected})
endforeach()
