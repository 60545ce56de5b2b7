// Compiled once for every test file: the window set, GoogleTest and the Qt
// test helpers.
#pragma once
#include "ui.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
