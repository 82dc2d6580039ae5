/*
 * Sets up what the server tests run against: a temporary folder, a self-signed certificate, a
 * throwaway PostgreSQL cluster and a server on a background thread. Folder, cluster and server are
 * cleaned up by their destructors, so a test keeps each in scope for as long as something uses it.
 * Setup problems are reported through return values, an error text or a test failure, which
 * callers check before going on.
 */
#include "tests/tools/server/server_kit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tools/server/store.h"

namespace test {

TempDir::TempDir()
{
    // mkdtemp replaces the X characters in place, so it needs a writable string. The path is
    // stored only if the folder was created.
    std::string pattern = (std::filesystem::temp_directory_path() / "rwserver-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        m_path = pattern;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

bool makeSelfSignedCertificate(const std::string& dir)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("rotwatch test"), -1, -1,
                                   0);
        // Issuer and subject are the same name, as a self-signed certificate requires.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The alternative names let clients connect by address or as localhost; the CA flags let
        // the certificate serve as its own trust anchor.
        for (const auto& [nid, value] :
             {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
              std::pair{NID_basic_constraints, "critical,CA:TRUE"},
              std::pair{NID_key_usage, "critical,keyCertSign,digitalSignature"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // X509_add_ext stores a copy, so the extension is freed in each round.
            ok = ok && ext && X509_add_ext(cert, ext, -1) == 1;
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers all the fields and extensions set above.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* certFile = std::fopen((dir + "/cert.pem").c_str(), "w");
        FILE* keyFile = std::fopen((dir + "/key.pem").c_str(), "w");
        ok = certFile && keyFile && PEM_write_X509(certFile, cert) == 1 &&
             PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (certFile) {
            std::fclose(certFile);
        }
        if (keyFile) {
            std::fclose(keyFile);
        }
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// Binds to port 0, reads back the port the system chose and closes the socket. The port is not
// held after that; 0 means failure.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

PostgresCluster::PostgresCluster()
{
    const std::string bin = findBin();
    if (bin.empty()) {
        m_error = "no PostgreSQL server under /usr/lib/postgresql (run scripts/setup.sh)";
        return;
    }
    m_runAs = "";
    // PostgreSQL refuses to run as root, so in that case the folder and the commands go to nobody.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(m_dir.path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_error = "cannot hand the cluster folder to nobody";
            return;
        }
        const bool absolute = std::filesystem::exists("/usr/sbin/runuser");
        m_runAs = std::string(absolute ? "/usr/sbin/runuser" : "runuser") + " -u nobody -- ";
    }
    m_bin = bin;
    m_port = freePort();
    const std::string data = m_dir.file("data");
    // Trust authentication is why address() carries no password. Skipping the syncs is fine for
    // data that is thrown away.
    if (!run(bin + "/initdb -D " + data + " -A trust -U rotwatch -E UTF8 --no-sync")) {
        m_error = "initdb failed";
        return;
    }
    // -w waits until the server accepts connections, so it is usable once the constructor ends.
    if (!run(bin + "/pg_ctl -D " + data + " -l " + m_dir.file("log") + " -w -t 30 -o \"-p " +
             std::to_string(m_port) + " -k " + m_dir.path() +
             " -c listen_addresses=127.0.0.1 -c fsync=off\" start")) {
        m_error = "pg_ctl start failed";
        return;
    }
    m_running = true;
}

PostgresCluster::~PostgresCluster()
{
    // This must finish before the folder member is destroyed. Immediate mode skips the orderly
    // shutdown.
    if (m_running) {
        run(m_bin + "/pg_ctl -D " + m_dir.file("data") + " -m immediate -w stop");
    }
}

std::string PostgresCluster::address() const
{
    return "postgresql://rotwatch@127.0.0.1:" + std::to_string(m_port) + "/postgres";
}

std::string PostgresCluster::findBin()
{
    std::error_code ec;
    std::string best;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::string bin = entry.path().string() + "/bin";
        // The greatest path in text order wins. A missing parent folder sets `ec` and gives an
        // empty result.
        if (std::filesystem::exists(bin + "/initdb", ec) && bin > best) {
            best = bin;
        }
    }
    return best;
}

bool PostgresCluster::run(const std::string& command) const
{
    // From the cluster's own folder: "nobody" may not enter the test's.
    const std::string line = "cd " + m_dir.path() + " && " + m_runAs + command + " >>" +
                             m_dir.file("setup.log") + " 2>&1";
    return std::system(line.c_str()) == 0;
}

rwserver::ServerSettings testServerSettings()
{
    rwserver::ServerSettings settings;
    settings.port = 0;
    settings.keys = {kRequestKey, kReplyKey};
    settings.threads = 8;
    return settings;
}

InProcessServer::InProcessServer(rwserver::Store& store, const rwserver::ServerSettings& settings)
{
    std::string error;
    m_server = rwserver::RotwatchServer::create(settings, store, error);
    EXPECT_NE(m_server, nullptr) << error;
    if (m_server) {
        // The thread keeps `this`, so the object must stay where it is until the destructor has
        // joined it.
        m_thread = std::thread([this] { m_server->run(); });
    }
}

InProcessServer::~InProcessServer()
{
    if (m_server) {
        // stop() has to come first, because join() waits for run() to return.
        m_server->stop();
        m_thread.join();
    }
}

int InProcessServer::port() const { return m_server ? m_server->getPort() : 0; }

std::string InProcessServer::url() const
{
    return std::string(m_server && m_server->isTls() ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port());
}

}  // namespace test
