#pragma once

#include <QString>

// Where a database server is and whose account opens it, as a PostgreSQL
// address names them: postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME. HOST
// may be a folder holding the server's socket, written %2F... or given as
// ?host=/folder, as libpq reads it.
struct ServerAddress {
    QString user;
    QString password;  // empty: the account's ~/.pgpass (or the server) decides
    QString host;
    int port = 5432;
    QString database;

    // Throws Failure saying what is wrong with the text.
    static ServerAddress parse(const QString& address);

    // The address again, without the password, or with the one given.
    QString text(const QString& givenPassword = {}) const;

    // The address with PASSWORD in place of the password, in single quotes
    // as the shell takes it whatever the password typed there holds, and
    // how to type that password (PasswordTyping), for advice to type it.
    QString quotedWithPassword() const;
    static const QString PasswordTyping;
};
