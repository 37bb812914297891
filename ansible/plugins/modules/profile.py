#!/usr/bin/python
# -*- coding: utf-8 -*-
# Keeps one Zandel profile in the profile file of the managed host, through
# zandel-cli. Windows hosts run win_profile.ps1 for it
# (plugins/action/profile.py).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: profile
short_description: Keeps a Zandel profile (a named set of IPv4 settings)
description:
  - Puts a profile into the Zandel profile file of the managed host, changes
    it, or removes it, through C(zandel-cli) on that host (C(zandel-cli.exe)
    on Windows). The module never writes the profile file itself, so the
    file is written with the program's own rules, lock and safe replacement.
  - A profile that already holds the given values is left alone and the task
    reports no change.
  - An empty C(address) means an automatic address (DHCP) and an empty C(dns1)
    automatic DNS servers, as the program keeps them.
version_added: "1.0.0"
author: Zandel developers
extends_documentation_fragment:
  - zandel.profiles.options.profile
  - zandel.profiles.cli
'''

EXAMPLES = r'''
- name: An office profile with static settings
  zandel.profiles.profile:
    name: office
    connection: eth0
    address: 192.168.0.10
    mask: 255.255.255.0
    gateway: 192.168.0.1
    dns1: 198.51.100.1
    dns2: 198.51.100.2

- name: A profile that takes everything from DHCP
  zandel.profiles.profile:
    name: home
    connection: eth0

- name: No more lab profile
  zandel.profiles.profile:
    name: lab
    state: absent
'''

RETURN = r'''
profile:
  description: The profile as the file holds it after the task (as it would in check mode); absent when there is none.
  returned: success
  type: dict
  sample:
    name: office
    connection: eth0
    address: 192.168.0.10
    mask: 255.255.255.0
    gateway: 192.168.0.1
    dns1: 198.51.100.1
    dns2: ""
file:
  description: The profile file the task worked on.
  returned: always
  type: str
  sample: /home/user/ZeVA.dat
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zandel.profiles.plugins.module_utils.zandel_cli import (
    COMMON_OPTIONS, CliError, ZandelCli, default_file, fail, find_profile, profile_arguments,
    profile_problem, profile_text, save_arguments)


def argument_spec():
    arguments = dict(
        name=dict(type='str', required=True),
        state=dict(type='str', choices=['present', 'absent'], default='present'),
        connection=dict(type='str'),
        address=dict(type='str', default=''),
        mask=dict(type='str', default=''),
        gateway=dict(type='str', default=''),
        dns1=dict(type='str', default=''),
        dns2=dict(type='str', default=''),
    )
    arguments.update(COMMON_OPTIONS)
    return arguments


def run_module(module):
    params = module.params
    result = dict(changed=False, file=params['file'] or default_file())
    present = params['state'] == 'present'
    wanted = profile_arguments(params)
    if present:
        problem = profile_problem(wanted)
        if problem:
            module.fail_json(msg=problem, **result)
    cli = ZandelCli(module)
    try:
        before = find_profile(cli.profiles(), params['name'])
        after = wanted if present else None
        if before == after:
            if before:
                result['profile'] = before
            module.exit_json(**result)
        result['changed'] = True
        if module._diff:
            result['diff'] = dict(before=profile_text(before), after=profile_text(after),
                                  before_header=result['file'], after_header=result['file'])
        if not module.check_mode:
            cli.run(save_arguments(wanted) if present else ['delete', '--', params['name']])
            stored = find_profile(cli.profiles(), params['name'])
            if stored != after:
                module.fail_json(msg='zandel-cli stored the profile as %r' % (stored,), **result)
    except CliError as error:
        # A save or delete replaces the file as a whole or not at all.
        result['changed'] = False
        fail(module, error, **result)
    if after:
        result['profile'] = after
    module.exit_json(**result)


def main():
    run_module(AnsibleModule(argument_spec=argument_spec(),
                             required_if=[('state', 'present', ['connection'])],
                             supports_check_mode=True))


if __name__ == '__main__':
    main()
