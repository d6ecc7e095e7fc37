#include <CLI/CLI.hpp>

#include "common/XGameConfig.h"
#include "content/Packer.h"
#include "content/PatchServer.h"
#include "content/Reference.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"

using namespace ringside;

namespace {

void AddPack(CLI::App& program) {
    const auto options = std::make_shared<PackOptions>();
    CLI::App& command = *program.add_subcommand("pack", "Make a package, and a patch, from a content folder");
    command.add_option("SOURCE", options->source, "The content folder")->required()->check(CLI::ExistingDirectory);
    command.add_option("--package", options->packageFolder, "Where the package goes")->required()->type_name("DIR");
    command.add_option("--patch", options->patchFolder, "Where the update server's files go")->type_name("DIR");
    command.add_option("--version", options->version, "The patch's version: main × 10000 + sub")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    command.callback([options] { Pack(*options); });
}

void AddServe(CLI::App& program) {
    struct Options {
        std::string folder;
        std::string caFile;
        int port = 0;
    };
    const auto options = std::make_shared<Options>();
    CLI::App& command = *program.add_subcommand("serve", "Serve a patch over HTTPS on loopback; prints its address");
    command.add_option("DIR", options->folder, "The patch folder")->required()->check(CLI::ExistingDirectory);
    command.add_option("--ca-file", options->caFile, "Where the root certificate goes")->required()->type_name("PEM");
    command.add_option("--port", options->port, "By default, any free one")->check(CLI::Range(0, 65535));
    command.callback([options] { ServePatch(options->folder, options->caFile, options->port); });
}

void AddVersion(CLI::App& program) {
    struct Options {
        int code = 0;
        std::string id;
        std::string project = ".";
    };
    const auto options = std::make_shared<Options>();
    CLI::App& command = *program.add_subcommand("version", "Set the version that the client is built with");
    command.add_option("CODE", options->code, "main × 10000 + sub")->required();
    command.add_option("--id", options->id, "A name for the build");
    command.add_option("--project", options->project, "The folder of the sources")->type_name("DIR");
    command.callback([options] {
        // The document's addresses come from the game's settings.
        const Engine engine({.packageFolder = Files::Join(options->project, "content"), .headless = true});
        XGameConfig::WriteVersion(options->code, options->id, options->project);
    });
}

void AddReference(CLI::App& program) {
    const auto file = std::make_shared<std::string>();
    CLI::App& command = *program.add_subcommand("reference", "Write the reference of what scripts can reach");
    command.add_option("FILE", *file, "Where it goes, as Markdown")->required();
    command.callback([file] { Files::Write(*file, MakeReference()); });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Packs Ringside content and serves its patches.");
    program.require_subcommand(1);
    AddPack(program);
    AddServe(program);
    AddVersion(program);
    AddReference(program);

    try {
        program.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& error) {
        return program.exit(error) == 0 ? 0 : 2;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return 1;
    }
}
