# Build-time secrets and the event server's address. The defaults are for
# development only; a release build passes its own values (docs/settings.md).
# They end up in a generated header inside the build tree, never in the sources.
set(ROTWATCH_ARCHIVE_PASSWORD "rw-dev-archive-password-0123456x" CACHE STRING
    "Password of the asset archives: 32 printable ASCII characters")
set(ROTWATCH_USERFILE_KEY "rw-dev-user-key!" CACHE STRING
    "AES-128 key of the encrypted user files: 16 bytes")
set(ROTWATCH_EVENT_REQUEST_KEY "rw-dev-event-req" CACHE STRING
    "AES-128 key that encrypts event requests: 16 printable characters")
set(ROTWATCH_EVENT_REPLY_KEY "rw-dev-event-rep" CACHE STRING
    "AES-128 key that decrypts event replies: 16 printable characters")
set(ROTWATCH_EVENT_SERVER "http://127.0.0.1:8087" CACHE STRING
    "Scheme, host and port of the event server")
set(ROTWATCH_CA_FILE "" CACHE STRING
    "PEM file of the certificate authorities the game trusts (empty: the system's)")
if("${ROTWATCH_CA_FILE}" MATCHES "[\"\\]")
  message(FATAL_ERROR "ROTWATCH_CA_FILE must not contain a quote or a backslash")
endif()
mark_as_advanced(ROTWATCH_ARCHIVE_PASSWORD ROTWATCH_USERFILE_KEY
                 ROTWATCH_EVENT_REQUEST_KEY ROTWATCH_EVENT_REPLY_KEY)

function(rotwatch_check_setting name length)
  string(LENGTH "${${name}}" actual)
  if(NOT actual EQUAL ${length})
    message(FATAL_ERROR "${name} must be exactly ${length} characters long")
  endif()
  if(NOT "${${name}}" MATCHES "^[ -~]+$")
    message(FATAL_ERROR "${name} must be printable ASCII")
  endif()
  if("${${name}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${name} must not contain a quote or a backslash")
  endif()
endfunction()
rotwatch_check_setting(ROTWATCH_ARCHIVE_PASSWORD 32)
rotwatch_check_setting(ROTWATCH_USERFILE_KEY 16)
rotwatch_check_setting(ROTWATCH_EVENT_REQUEST_KEY 16)
rotwatch_check_setting(ROTWATCH_EVENT_REPLY_KEY 16)

set(ROTWATCH_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/rotwatch_settings.h.in"
               "${ROTWATCH_GENERATED_DIR}/rotwatch_settings.h" @ONLY)
add_library(rotwatch_settings INTERFACE)
target_include_directories(rotwatch_settings INTERFACE "${ROTWATCH_GENERATED_DIR}")
