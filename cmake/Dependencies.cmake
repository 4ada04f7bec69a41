# Every library comes from the Debian packages listed in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
find_package(Fontconfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)

add_library(pellaro_deps_engine INTERFACE)
target_include_directories(pellaro_deps_engine SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})
target_link_libraries(pellaro_deps_engine INTERFACE
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
  Fontconfig::Fontconfig box2d::box2d nlohmann_json::nlohmann_json
  CURL::libcurl SQLite::SQLite3 OpenSSL::Crypto spdlog::spdlog Threads::Threads)

add_library(pellaro_deps_game INTERFACE)
target_link_libraries(pellaro_deps_game INTERFACE CLI11::CLI11)

add_library(pellaro_deps_server INTERFACE)
target_link_libraries(pellaro_deps_server INTERFACE PkgConfig::HTTPLIB PkgConfig::LIBPQ CLI11::CLI11)
