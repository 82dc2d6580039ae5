#pragma once

#include <memory>
#include <string>
#include <thread>

#include "tests/game/online/eventTestKit.h"
#include "tools/server/rotwatch_server.h"

namespace rwserver {
class Store;
}  // namespace rwserver

namespace test {

/// A fresh temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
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
bool makeSelfSignedCertificate(const std::string& dir);

/// A loopback port that was free a moment ago.
int freePort();

/// A throwaway PostgreSQL cluster on a free loopback port, made with initdb
/// and run with pg_ctl. PostgreSQL refuses to run as root, so a root test
/// (as in CI) runs both as "nobody" in a folder that user owns.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool isRunning() const { return m_running; }
    const std::string& error() const { return m_error; }
    std::string address() const;

private:
    static std::string findBin();
    bool run(const std::string& command) const;

    TempDir m_dir;
    std::string m_bin;
    std::string m_runAs;
    std::string m_error;
    int m_port = 0;
    bool m_running = false;
};

/// Settings for a server on a free loopback port with the tests' keys and
/// no log.
rwserver::ServerSettings testServerSettings();

/// A rotwatch-server running in this process on its own thread.
class InProcessServer {
public:
    InProcessServer(rwserver::Store& store, const rwserver::ServerSettings& settings);
    ~InProcessServer();
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    bool isRunning() const { return m_server != nullptr; }
    int port() const;
    std::string url() const;

private:
    std::unique_ptr<rwserver::RotwatchServer> m_server;
    std::thread m_thread;
};

}  // namespace test
