#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/game/online/eventTestKit.h"
#include "tools/server/open_store.h"
#include "tools/server/rotwatch_server.h"
#include "tools/server/store.h"

namespace test {

/// A fresh temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rwserver-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

/// A self-signed certificate for 127.0.0.1 and localhost that is also its
/// own certificate authority, so the file doubles as the client's CA file.
/// Writes "cert.pem" and "key.pem" into `dir`; false on any failure.
inline bool makeSelfSignedCertificate(const std::string& dir)
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("rotwatch test"), -1, -1,
                                   0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (const auto& [nid, value] :
             {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
              std::pair{NID_basic_constraints, "critical,CA:TRUE"},
              std::pair{NID_key_usage, "critical,keyCertSign,digitalSignature"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            ok = ok && ext && X509_add_ext(cert, ext, -1) == 1;
            X509_EXTENSION_free(ext);
        }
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

/// A loopback port that was free a moment ago.
inline int freePort()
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

/// A throwaway PostgreSQL cluster on a free loopback port, made with initdb
/// and run with pg_ctl. PostgreSQL refuses to run as root, so a root test
/// (as in CI) runs both as "nobody" in a folder that user owns.
class PostgresCluster {
public:
    PostgresCluster()
    {
        const std::string bin = findBin();
        if (bin.empty()) {
            m_error = "no PostgreSQL server under /usr/lib/postgresql (run scripts/setup.sh)";
            return;
        }
        m_runAs = "";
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
        if (!run(bin + "/initdb -D " + data + " -A trust -U rotwatch -E UTF8 --no-sync")) {
            m_error = "initdb failed";
            return;
        }
        if (!run(bin + "/pg_ctl -D " + data + " -l " + m_dir.file("log") + " -w -t 30 -o \"-p " +
                 std::to_string(m_port) + " -k " + m_dir.path() +
                 " -c listen_addresses=127.0.0.1 -c fsync=off\" start")) {
            m_error = "pg_ctl start failed";
            return;
        }
        m_running = true;
    }
    ~PostgresCluster()
    {
        if (m_running) {
            run(m_bin + "/pg_ctl -D " + m_dir.file("data") + " -m immediate -w stop");
        }
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool isRunning() const { return m_running; }
    const std::string& error() const { return m_error; }
    std::string address() const
    {
        return "postgresql://rotwatch@127.0.0.1:" + std::to_string(m_port) + "/postgres";
    }

private:
    static std::string findBin()
    {
        std::error_code ec;
        std::string best;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            const std::string bin = entry.path().string() + "/bin";
            if (std::filesystem::exists(bin + "/initdb", ec) && bin > best) {
                best = bin;
            }
        }
        return best;
    }
    bool run(const std::string& command) const
    {
        // From the cluster's own folder: "nobody" may not enter the test's.
        const std::string line = "cd " + m_dir.path() + " && " + m_runAs + command + " >>" +
                                 m_dir.file("setup.log") + " 2>&1";
        return std::system(line.c_str()) == 0;
    }

    TempDir m_dir;
    std::string m_bin;
    std::string m_runAs;
    std::string m_error;
    int m_port = 0;
    bool m_running = false;
};

/// Settings for a server on a free loopback port with the tests' keys and
/// no log.
inline rwserver::ServerSettings testServerSettings()
{
    rwserver::ServerSettings settings;
    settings.port = 0;
    settings.keys = {kRequestKey, kReplyKey};
    settings.threads = 8;
    return settings;
}

/// A rotwatch-server running in this process on its own thread.
class InProcessServer {
public:
    InProcessServer(rwserver::Store& store, const rwserver::ServerSettings& settings)
    {
        std::string error;
        m_server = rwserver::RotwatchServer::create(settings, store, error);
        EXPECT_NE(m_server, nullptr) << error;
        if (m_server) {
            m_thread = std::thread([this] { m_server->run(); });
        }
    }
    ~InProcessServer()
    {
        if (m_server) {
            m_server->stop();
            m_thread.join();
        }
    }
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    bool isRunning() const { return m_server != nullptr; }
    int port() const { return m_server ? m_server->getPort() : 0; }
    std::string url() const
    {
        return std::string(m_server && m_server->isTls() ? "https" : "http") + "://127.0.0.1:" +
               std::to_string(port());
    }

private:
    std::unique_ptr<rwserver::RotwatchServer> m_server;
    std::thread m_thread;
};

}  // namespace test
