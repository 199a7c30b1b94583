# Row-painting delegates and the main window's title and status bars.
add_library(vorndal_widgets_extra STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ButtonDelegate.cpp ${CMAKE_CURRENT_LIST_DIR}/ButtonDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/DrawItemDelegate.cpp ${CMAKE_CURRENT_LIST_DIR}/DrawItemDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/DrCrItemDelegate.cpp ${CMAKE_CURRENT_LIST_DIR}/DrCrItemDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/IssueReceiveDelegate.cpp ${CMAKE_CURRENT_LIST_DIR}/IssueReceiveDelegate.h
    ${CMAKE_CURRENT_LIST_DIR}/PixmapWidget.cpp ${CMAKE_CURRENT_LIST_DIR}/PixmapWidget.h
    ${CMAKE_CURRENT_LIST_DIR}/StatusBar.cpp ${CMAKE_CURRENT_LIST_DIR}/StatusBar.h
    ${CMAKE_CURRENT_LIST_DIR}/TitleBar.cpp ${CMAKE_CURRENT_LIST_DIR}/TitleBar.h
)
target_include_directories(vorndal_widgets_extra PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vorndal_widgets_extra PUBLIC Qt5::Widgets vorndal_foundation vorndal_platform)
target_compile_definitions(vorndal_widgets_extra PRIVATE VORNDAL_VERSION="${PROJECT_VERSION}")
