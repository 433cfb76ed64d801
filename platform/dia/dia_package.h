// Resource packages: one Qt binary resource file per language
// ("LpUtilEn.rcc", "LpUtilNl.rcc", ...). A package holds the forms of the
// dialogs named "Package|Form" under forms/, the language's translation
// (a single ".qm" file at its top) and nothing else the program depends on.
//
// Loading a package registers its resource file under the root
// ":/pkg/<name>/" and installs its translation, together with Qt's own
// translation of the same language (standard buttons, file dialogs), so that
// forms loaded afterwards and every translated text come out in that
// language. Freeing it removes both again. Several packages may be loaded;
// the translation loaded last wins.
//
// Package files are looked for in the resource folders set with
// diaSetPackageDirs, in order.
//
// GUI thread only.
#pragma once

#include <string>
#include <vector>

struct DiaPackage;

// The folders searched for "<name>.rcc", in order.
void diaSetPackageDirs(const std::vector<std::string>& dirs);
const std::vector<std::string>& diaPackageDirs();

// Loads package `name` (without ".rcc"; letters, digits, '_' and '-' only).
// Null when the file is missing or not a resource file; the reason goes to
// *why when given.
DiaPackage* diaPackageLoad(const char* name, std::string* why = nullptr);
// Unregisters the package and removes its translations. Null does nothing.
void diaPackageFree(DiaPackage* package);

// The package's name and the language its translation is for ("en" when it
// carries none: the forms' own texts are English).
const char* diaPackageName(const DiaPackage* package);
std::string diaPackageLanguage(const DiaPackage* package);

// The loaded package of that name (case ignored), or null.
DiaPackage* diaPackageFind(const char* name);

// The program's own compiled-in resources (a resource folder such as
// ":/LpUtil"): forms without a package prefix under forms/, icons under
// icons/ ("IDI_LP.svg" and "IDI_LP-<size>.png").
void diaSetOwnResourceRoot(const char* root);
const char* diaOwnResourceRoot();

// The numbered strings a label's "textId" names: the program installs the
// function that gives a string's text in the current language.
using DiaStringSource = const char* (*)(int id);
void diaSetStringSource(DiaStringSource source);
const char* diaString(int id);  // "" when none
