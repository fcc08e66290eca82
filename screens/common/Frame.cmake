# The record screen frame and the authority checks, a library of their own beside the tree.
add_library(clinara_screens_frame STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Authority.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetailPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordScreen.cpp)
target_include_directories(clinara_screens_frame PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(clinara_screens_frame
  PUBLIC clinara_screens_common clinara_session clinara_db clinara_ui clinara_i18n Qt6::Widgets)

# The shape the two registers share: the frame with the category tree's side panel and the
# search page.
add_library(clinara_screens_register STATIC ${CMAKE_CURRENT_LIST_DIR}/RegisterScreen.cpp)
target_include_directories(clinara_screens_register PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(clinara_screens_register
  PUBLIC clinara_screens_frame clinara_screens_common clinara_screens_frame)
