# The users and authority screen, a library of its own beside the frame.
add_library(clinara_screens_users STATIC ${CMAKE_CURRENT_LIST_DIR}/AuthenticationForm.cpp)
target_include_directories(clinara_screens_users PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(clinara_screens_users PUBLIC clinara_screens_frame)
