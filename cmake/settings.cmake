# Build-time secrets and the event server's address. The defaults are for
# development only; a release build passes its own values (docs/settings.md).
# They end up in a generated header inside the build tree, never in the sources.
include("${CMAKE_CURRENT_LIST_DIR}/settings_literal.cmake")

set(ROTWATCH_ARCHIVE_PASSWORD "rw-dev-archive-password-0123456x" CACHE STRING
    "Password of the asset archives: 32 bytes")
set(ROTWATCH_USERFILE_KEY "rw-dev-user-key!" CACHE STRING
    "AES-128 key of the encrypted user files: 16 bytes")
set(ROTWATCH_EVENT_REQUEST_KEY "rw-dev-event-req" CACHE STRING
    "AES-128 key that encrypts event requests: 16 bytes")
set(ROTWATCH_EVENT_REPLY_KEY "rw-dev-event-rep" CACHE STRING
    "AES-128 key that decrypts event replies: 16 bytes")
set(ROTWATCH_EVENT_SERVER "http://127.0.0.1:8087" CACHE STRING
    "Scheme, host and port of the event server")
set(ROTWATCH_CA_FILE "" CACHE STRING
    "PEM file of the certificate authorities the game trusts (empty: the system's)")
mark_as_advanced(ROTWATCH_ARCHIVE_PASSWORD ROTWATCH_USERFILE_KEY
                 ROTWATCH_EVENT_REQUEST_KEY ROTWATCH_EVENT_REPLY_KEY)

# Keys and the password may hold any bytes (all but zero, which no CMake
# string carries); only their length in bytes is fixed by the formats.
function(rotwatch_check_setting name length)
  string(LENGTH "${${name}}" actual)
  if(NOT actual EQUAL ${length})
    message(FATAL_ERROR "${name} must be exactly ${length} bytes long")
  endif()
endfunction()
rotwatch_check_setting(ROTWATCH_ARCHIVE_PASSWORD 32)
rotwatch_check_setting(ROTWATCH_USERFILE_KEY 16)
rotwatch_check_setting(ROTWATCH_EVENT_REQUEST_KEY 16)
rotwatch_check_setting(ROTWATCH_EVENT_REPLY_KEY 16)

foreach(setting ARCHIVE_PASSWORD USERFILE_KEY EVENT_REQUEST_KEY EVENT_REPLY_KEY EVENT_SERVER
                CA_FILE)
  rotwatch_c_string_literal("${ROTWATCH_${setting}}" ROTWATCH_${setting}_LITERAL)
endforeach()

set(ROTWATCH_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/rotwatch_settings.h.in"
               "${ROTWATCH_GENERATED_DIR}/rotwatch_settings.h" @ONLY)
add_library(rotwatch_settings INTERFACE)
target_include_directories(rotwatch_settings INTERFACE "${ROTWATCH_GENERATED_DIR}")
