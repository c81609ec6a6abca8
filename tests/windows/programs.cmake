# The programs that the Wine tests (tests/windows/CMakeLists.txt) and make
# bench's Wine rows run beside the game, cross-built by the Windows build
# (the top-level CMakeLists.txt includes this file there) into its folder, and
# not packed.

# The game with every block of memory it, the library and the C++ runtime
# allocate above 4 GB.
add_executable(tolvane_high_memory ${CMAKE_SOURCE_DIR}/shell/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/high_memory.c)
target_link_libraries(tolvane_high_memory PRIVATE tolvane_core tolvane_alloc)
target_link_options(tolvane_high_memory PRIVATE -mwindows
  LINKER:--wrap=malloc,--wrap=calloc,--wrap=realloc,--wrap=free)

# The Wine tests' helper that reads the text of an open message box.
add_executable(message_box_text ${CMAKE_CURRENT_LIST_DIR}/message_box_text.c)
target_link_options(message_box_text PRIVATE -static)

# The platform files that need no window, under GoogleTest built from the
# sources Debian ships (libgtest-dev), as a project of its own: GoogleTest
# needs std::mutex, which only mingw-w64's posix thread model has, and the
# game is built with the default one. The native build runs it under Wine.
include(ExternalProject)
ExternalProject_Add(windows_platform_test
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/platform
  BINARY_DIR ${CMAKE_BINARY_DIR}/platform_test
  CMAKE_ARGS -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64
    -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix
    -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix
    -DCMAKE_BUILD_TYPE=Release -DTOLVANE_SOURCE=${CMAKE_SOURCE_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

# The Wine tests' helper that swaps data.dat while the game starts.
add_executable(replace_file ${CMAKE_CURRENT_LIST_DIR}/replace_file.c)
target_link_options(replace_file PRIVATE -static)

# The Wine tests' helper that closes the game's window as a taskbar does.
add_executable(close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.c)
target_link_options(close_window PRIVATE -static)

# make bench's floor under Wine (bench/run.py): the library's window, input
# and the game's frame clock, with nothing drawn.
add_executable(idle_floor ${CMAKE_CURRENT_LIST_DIR}/idle_floor.cpp
  ${CMAKE_SOURCE_DIR}/platform/pacing.cpp ${CMAKE_SOURCE_DIR}/platform/win/clock.cpp)
target_include_directories(idle_floor PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(idle_floor PRIVATE tolvane_allegro)
target_link_options(idle_floor PRIVATE -mwindows)

# The game's present alone under Wine, as bench/present_floor is on Linux: the
# pointer's look and the present each frame, nothing drawn.
add_executable(present_floor ${CMAKE_SOURCE_DIR}/bench/present_floor.cpp)
target_link_libraries(present_floor PRIVATE tolvane_core)
target_link_options(present_floor PRIVATE -mwindows)
