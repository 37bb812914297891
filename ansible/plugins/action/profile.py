# -*- coding: utf-8 -*-
# zandel.profiles.profile runs profile.py on POSIX hosts and win_profile.ps1 on Windows.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible_collections.zandel.profiles.plugins.plugin_utils.platform_action import PlatformAction


class ActionModule(PlatformAction):
    Name = 'profile'
