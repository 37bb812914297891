# What the PowerShell profile and apply modules share, as the Python modules
# share zandel_cli.py: how zandel-cli.exe is found and run, how its command
# lines are built and how its JSON is read. The modules never open the
# profile file themselves.

#AnsibleRequires -PowerShell Ansible.ModuleUtils.ArgvParser

# A profile's values besides its name, in the order zandel-cli exports them.
$script:ProfileValues = @('connection', 'address', 'mask', 'gateway', 'dns1', 'dns2')

# The longest name the profile file keeps, in bytes.
$script:NameBytes = 25

# The options both modules take.
Function Get-ZandelCommonOption {
    @{
        file = @{ type = 'path' }
        cli = @{ type = 'str'; default = 'zandel-cli' }
    }
}

Function Get-ZandelDefaultFile {
    # ZeVA.dat in the user's folder, where the program started from the
    # Start menu keeps its profiles.
    Join-Path -Path $env:USERPROFILE -ChildPath 'ZeVA.dat'
}

Function Get-ZandelCliPath {
    # zandel-cli.exe by the path given, else on PATH, else where the
    # installer puts it; $null when there is none.
    param([string]$Cli)
    if ($Cli.Contains('\') -or $Cli.Contains('/')) {
        if (Test-Path -LiteralPath $Cli -PathType Leaf) { return $Cli }
        return $null
    }
    $name = if ($Cli.EndsWith('.exe', [StringComparison]::OrdinalIgnoreCase)) { $Cli } else { "$Cli.exe" }
    $found = Get-Command -Name $name -CommandType Application -ErrorAction SilentlyContinue |
        Select-Object -First 1
    if ($found) { return $found.Source }
    $installed = Join-Path -Path $env:ProgramFiles -ChildPath "Zandel\$name"
    if (Test-Path -LiteralPath $installed -PathType Leaf) { return $installed }
    return $null
}

Function Format-ZandelOption {
    # One option in the form zandel-cli never reads as another option,
    # whatever the value starts with.
    param([string]$Name, [string]$Value)
    "--$Name=$Value"
}

Function Get-ZandelWantedProfile {
    # The profile a profile task asks for; '' for an automatic address or
    # automatic DNS servers (and for what goes with them).
    param($Params)
    $wanted = [ordered]@{ name = [string]$Params.name }
    foreach ($value in $script:ProfileValues) {
        $wanted[$value] = if ($null -eq $Params[$value]) { '' } else { [string]$Params[$value] }
    }
    $wanted
}

Function Get-ZandelProfileProblem {
    # Why zandel-cli would refuse to save the profile, before anything is
    # run, or $null. The same checks and texts as the Python module.
    param($Wanted)
    if (-not $Wanted.name) { return 'name must not be empty' }
    if (-not $Wanted.connection) { return 'connection is required with state=present' }
    if ($Wanted.name -notmatch '[^\x00-\x7F]' -and $Wanted.name.Length -gt $script:NameBytes) {
        return "name is longer than the $($script:NameBytes) bytes a profile name keeps"
    }
    if ($Wanted.address -and -not $Wanted.mask) { return 'address needs mask' }
    foreach ($value in @('mask', 'gateway')) {
        if ($Wanted[$value] -and -not $Wanted.address) {
            return "$value needs address (an empty address is automatic)"
        }
    }
    if ($Wanted.dns2 -and -not $Wanted.dns1) { return 'dns2 needs dns1 (an empty dns1 is automatic)' }
    return $null
}

Function Get-ZandelSaveArgument {
    # The save command that stores the profile, with the automatic forms for
    # an empty address or preferred DNS server.
    param($Wanted)
    $arguments = [System.Collections.Generic.List[string]]@('save', (Format-ZandelOption 'connection' $Wanted.connection))
    if ($Wanted.address) {
        $arguments.Add((Format-ZandelOption 'address' $Wanted.address))
        $arguments.Add((Format-ZandelOption 'mask' $Wanted.mask))
        if ($Wanted.gateway) { $arguments.Add((Format-ZandelOption 'gateway' $Wanted.gateway)) }
    }
    else {
        $arguments.Add('--auto-address')
    }
    if ($Wanted.dns1) {
        $arguments.Add((Format-ZandelOption 'dns1' $Wanted.dns1))
        if ($Wanted.dns2) { $arguments.Add((Format-ZandelOption 'dns2' $Wanted.dns2)) }
    }
    else {
        $arguments.Add('--auto-dns')
    }
    $arguments.Add('--')
    $arguments.Add($Wanted.name)
    , $arguments.ToArray()
}

Function Get-ZandelApplyArgument {
    # The apply command: its dry run as JSON, its trial or a plain apply.
    param([string]$Name, [string]$Connection, [switch]$DryRun, $TrySeconds = $null)
    $arguments = [System.Collections.Generic.List[string]]@('apply')
    if ($Connection) { $arguments.Add((Format-ZandelOption 'connection' $Connection)) }
    if ($DryRun) {
        $arguments.Add('--dry-run')
        $arguments.Add('--json')
    }
    elseif ($null -ne $TrySeconds) {
        $arguments.Add((Format-ZandelOption 'try' ([string][int]$TrySeconds)))
        $arguments.Add('--no-wait')
    }
    $arguments.Add('--')
    $arguments.Add($Name)
    , $arguments.ToArray()
}

Function ConvertFrom-ZandelExport {
    # The records of zandel-cli export's JSON, each with every value as text
    # ('' where the file keeps none).
    param([string]$Json)
    $records = ConvertFrom-Json -InputObject $Json
    # PowerShell 5.1 hands an array as one object down the pipeline.
    $profiles = [System.Collections.Generic.List[object]]@()
    foreach ($record in @($records)) {
        if ($null -eq $record) { continue }
        if ($record -isnot [System.Management.Automation.PSCustomObject]) {
            throw 'zandel-cli export gave no list of records'
        }
        $entry = [ordered]@{ name = if ($null -eq $record.name) { '' } else { [string]$record.name } }
        foreach ($value in $script:ProfileValues) {
            $entry[$value] = if ($null -eq $record.$value) { '' } else { [string]$record.$value }
        }
        $profiles.Add($entry)
    }
    , $profiles.ToArray()
}

Function Find-ZandelProfile {
    # The first profile of that name, as zandel-cli finds it (names compare
    # exactly), or $null.
    param([object[]]$Profiles, [string]$Name)
    foreach ($entry in $Profiles) {
        if ([string]::Equals($entry.name, $Name, [StringComparison]::Ordinal)) { return $entry }
    }
    return $null
}

Function Test-ZandelSameProfile {
    param($A, $B)
    if ($null -eq $A -or $null -eq $B) { return ($null -eq $A) -and ($null -eq $B) }
    foreach ($key in @('name') + $script:ProfileValues) {
        if (-not [string]::Equals([string]$A[$key], [string]$B[$key], [StringComparison]::Ordinal)) { return $false }
    }
    return $true
}

Function Format-ZandelProfile {
    # A profile as the lines a diff shows; '' for none.
    param($Entry)
    if ($null -eq $Entry) { return '' }
    (@('name') + $script:ProfileValues | ForEach-Object { "${_}: $($Entry[$_])`n" }) -join ''
}

Function ConvertTo-ZandelHashtable {
    # A JSON object's members as a hashtable, for the module's result.
    param($Object)
    $table = [ordered]@{}
    foreach ($member in $Object.PSObject.Properties) { $table[$member.Name] = $member.Value }
    $table
}

Function Test-ZandelPlanInForce {
    # Whether what the dry run finds in force is what the profile asks: the
    # same address source and, for a static one, the same address, mask and
    # gateway; the same for the DNS servers. An unknown source is never what
    # is asked.
    param($Plan)
    $now = $Plan.inForce
    $asked = $Plan.asked
    if ($now.addressSource -cne $asked.addressSource -or $now.dnsSource -cne $asked.dnsSource) { return $false }
    if ($asked.addressSource -ceq 'static') {
        foreach ($key in @('address', 'mask', 'gateway')) {
            if ([string]$now.$key -cne [string]$asked.$key) { return $false }
        }
    }
    if ($asked.dnsSource -ceq 'static') {
        foreach ($key in @('dns1', 'dns2')) {
            if ([string]$now.$key -cne [string]$asked.$key) { return $false }
        }
    }
    return $true
}

Function Get-ZandelCommandLine {
    # The command lines apply printed before running them.
    param([string]$Output)
    , @($Output -split "`r?`n" | Where-Object { $_.StartsWith('> ') } | ForEach-Object { $_.Substring(2) })
}

Function Get-ZandelOemCodePage {
    # The system's OEM code page, as GetOEMCP gives it to zandel-cli.exe
    # (the system locale's, which may differ from the user's culture).
    $codePages = Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Control\Nls\CodePage' -ErrorAction SilentlyContinue
    $oem = 0
    if ($codePages -and [int]::TryParse([string]$codePages.OEMCP, [ref]$oem) -and $oem -gt 0) { return $oem }
    [System.Globalization.CultureInfo]::CurrentCulture.TextInfo.OEMCodePage
}

Function Invoke-ZandelCli {
    # Runs zandel-cli.exe (no shell) on the task's profile file. Its JSON is
    # UTF-8; its other output and its messages are in the console's (OEM)
    # code page. Returns rc, stdout, stderr and the command line.
    param([string]$Path, [string]$File, [string[]]$Arguments, [switch]$Json)
    $all = @((Format-ZandelOption 'file' $File)) + $Arguments
    $oem = [System.Text.Encoding]::GetEncoding((Get-ZandelOemCodePage))
    $start = New-Object -TypeName System.Diagnostics.ProcessStartInfo
    $start.FileName = $Path
    $start.Arguments = Argv-ToString -arguments $all
    $start.UseShellExecute = $false
    $start.CreateNoWindow = $true
    $start.RedirectStandardInput = $true
    $start.RedirectStandardOutput = $true
    $start.RedirectStandardError = $true
    $start.StandardOutputEncoding = if ($Json) { New-Object -TypeName System.Text.UTF8Encoding -ArgumentList $false } else { $oem }
    $start.StandardErrorEncoding = $oem
    $process = [System.Diagnostics.Process]::Start($start)
    $process.StandardInput.Close()
    # Both pipes are read at once, so that neither fills while the other waits.
    $stdout = $process.StandardOutput.ReadToEndAsync()
    $stderr = $process.StandardError.ReadToEnd()
    $process.WaitForExit()
    @{
        rc = $process.ExitCode
        stdout = $stdout.Result
        stderr = $stderr
        cmd = "`"$Path`" $($start.Arguments)"
    }
}

Function Get-ZandelFailureMessage {
    # zandel-cli's own message, for a run that did not exit with 0.
    param($Run)
    $message = $Run.stderr.Trim()
    if (-not $message) { $message = $Run.stdout.Trim() }
    if (-not $message) { $message = "zandel-cli exited with $($Run.rc)" }
    $message
}

Export-ModuleMember -Function Get-ZandelCommonOption, Get-ZandelDefaultFile, Get-ZandelCliPath,
    Format-ZandelOption, Get-ZandelWantedProfile, Get-ZandelProfileProblem, Get-ZandelSaveArgument,
    Get-ZandelApplyArgument, ConvertFrom-ZandelExport, Find-ZandelProfile, Test-ZandelSameProfile,
    Format-ZandelProfile, ConvertTo-ZandelHashtable, Test-ZandelPlanInForce, Get-ZandelCommandLine,
    Invoke-ZandelCli, Get-ZandelFailureMessage
