#!/usr/bin/env bash
# Restores the pinned WebView2 SDK package (Microsoft.Web.WebView2) from the NuGet registry with the .NET SDK into
# build/webview2, where the Windows build takes its headers and the x64 WebView2Loader.dll. Without dotnet, or when
# the registry does not serve the package, it says so and ends with status 0: the rest is built without velmora.exe.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=1.0.4314.35
target="$root/build/webview2"
[ -f "$target/microsoft.web.webview2/$version/build/native/include/WebView2.h" ] && exit 0
if ! command -v dotnet >/dev/null 2>&1; then
  echo "dotnet not found: the WebView2 SDK is not restored and velmora.exe is not built" >&2
  exit 0
fi
mkdir -p "$target"
# A project that only names the package: restoring it downloads that package alone (no framework references),
# and nothing is built.
cat > "$target/webview2.csproj" <<PROJECT
<Project Sdk="Microsoft.NET.Sdk">
  <PropertyGroup>
    <TargetFramework>netstandard2.0</TargetFramework>
    <DisableImplicitFrameworkReferences>true</DisableImplicitFrameworkReferences>
  </PropertyGroup>
  <ItemGroup>
    <PackageReference Include="Microsoft.Web.WebView2" Version="[$version]" />
  </ItemGroup>
</Project>
PROJECT
export DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1
if ! dotnet restore "$target/webview2.csproj" --packages "$target" >"$target/restore.log" 2>&1; then
  echo "The WebView2 SDK $version could not be restored; velmora.exe is not built. dotnet restore answered:" >&2
  cat "$target/restore.log" >&2
fi
exit 0
